#pragma once

#include <optional>

namespace oblen {

// Two acceleration thresholds and the acceleration level (0 none, 1 above threshold 1,
// 2 also above threshold 2), as the pointer settings have always been expressed.
struct MouseParameters {
    int threshold1 = 0;
    int threshold2 = 0;
    int level = 0;

    bool operator==(const MouseParameters&) const = default;
};

// Where the desktop keeps its pointer settings, converted to the numbers the suite works in.
class PointerBackend {
  public:
    virtual ~PointerBackend() = default;
    // The pointer speed 1-20 the desktop keeps; nothing when it keeps none, or only its own
    // default (which would replace the speed of the user's profile).
    virtual std::optional<int> pointerSpeed() = 0;
    // Nothing when they cannot be read.
    virtual std::optional<MouseParameters> mouseParameters() = 0;
    virtual void setDoubleClickTime(int milliseconds) = 0;
    virtual void setMouseParameters(const MouseParameters& parameters) = 0;
    virtual void setPointerSpeed(int speed) = 0;
};

} // namespace oblen
