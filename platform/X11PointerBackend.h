#pragma once

#include "platform/PointerBackend.h"

#include <memory>

struct _XDisplay;

namespace oblen {

// Pointer settings on a plain X server: the core pointer's acceleration (level 1 doubles the
// speed above threshold 1, level 2 quadruples it above threshold 2) and the pointer speed as
// "libinput Accel Speed" of the devices that have it. X has no double-click time to set.
class X11PointerBackend final : public PointerBackend {
  public:
    static std::unique_ptr<X11PointerBackend> open(const char* displayName = nullptr);
    ~X11PointerBackend() override;

    std::optional<int> pointerSpeed() override;
    std::optional<MouseParameters> mouseParameters() override;
    void setDoubleClickTime(int milliseconds) override;
    void setMouseParameters(const MouseParameters& parameters) override;
    void setPointerSpeed(int speed) override;

  private:
    explicit X11PointerBackend(_XDisplay* display) : m_display(display) {}
    _XDisplay* m_display;
};

// The speed 1-20 as the -1..1 that desktops keep, and back.
double libinputSpeedOf(int speed);
int speedOfLibinput(double value);

} // namespace oblen
