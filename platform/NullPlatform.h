#pragma once

#include "platform/HostServices.h"
#include "platform/PointerBackend.h"

namespace oblen {

// What runs where the desktop offers no service: nothing happens, and it is logged once.
class NullKeySynthesizer final : public KeySynthesizer {
  public:
    void key(uint8_t virtualKey, KeyDirection direction) override;
};

class NullPointerBackend final : public PointerBackend {
  public:
    std::optional<int> pointerSpeed() override { return std::nullopt; }
    std::optional<MouseParameters> mouseParameters() override { return std::nullopt; }
    void setDoubleClickTime(int milliseconds) override;
    void setMouseParameters(const MouseParameters& parameters) override;
    void setPointerSpeed(int speed) override;
};

} // namespace oblen
