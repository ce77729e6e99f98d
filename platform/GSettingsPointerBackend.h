#pragma once

#include "platform/PointerBackend.h"

#include <memory>

struct _GSettings;

namespace oblen {

// Pointer settings of GNOME and the desktops that share its keys
// (org.gnome.desktop.peripherals.mouse): "speed" -1..1, "accel-profile" flat or adaptive,
// "double-click" in milliseconds. The thresholds have no key; they read as Windows'
// defaults.
class GSettingsPointerBackend final : public PointerBackend {
  public:
    // Nothing when the schema is not installed.
    static std::unique_ptr<GSettingsPointerBackend> open();
    ~GSettingsPointerBackend() override;

    std::optional<int> pointerSpeed() override;
    std::optional<MouseParameters> mouseParameters() override;
    void setDoubleClickTime(int milliseconds) override;
    void setMouseParameters(const MouseParameters& parameters) override;
    void setPointerSpeed(int speed) override;

  private:
    explicit GSettingsPointerBackend(_GSettings* settings) : m_settings(settings) {}
    _GSettings* m_settings;
};

} // namespace oblen
