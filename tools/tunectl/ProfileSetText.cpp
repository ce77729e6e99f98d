#include "tools/tunectl/ProfileSetText.h"

#include "settings/ButtonFunction.h"
#include "settings/PollingRate.h"
#include "settings/ini/IniValue.h"

#include <iomanip>

namespace oblen::tunectl {
namespace {

std::string pollingRateText(int32_t rate) {
    const int hz = pollingRateHz(rate);
    return hz == 0 ? std::string() : " (" + std::to_string(hz) + " Hz)";
}

void writeColour(std::ostream& out, int index, int32_t colour) {
    const auto v = static_cast<uint32_t>(colour);
    out << "  LedColor" << index + 1 << ": " << colour << " (R " << (v & 0xFF) << " G "
        << ((v >> 8) & 0xFF) << " B " << ((v >> 16) & 0xFF) << ")\n";
}

void writeButton(std::ostream& out, int n, const ButtonAssignment& b) {
    out << "  Button" << n + 1 << ": ButtonID " << int(b.ButtonID) << ", ButtonFunc "
        << int(b.ButtonFunc);
    if (const auto label = functionLabelKey(b.ButtonFunc)) {
        out << " (" << label->section << ' ' << label->key << ')';
    }
    out << ", LoopNumber " << int(b.LoopNumber) << ", KeyNumber " << int(b.KeyNumber)
        << ", MacroName \"" << b.MacroName << "\", KeyData ";
    std::size_t used = b.KeyData.size();
    while (used > 0 && b.KeyData[used - 1] == 0) {
        --used;
    }
    if (used == 0) {
        out << "all zero\n";
        return;
    }
    const std::string hex = encodeBlock(std::span(b.KeyData).first(used));
    out << hex.substr(0, hex.size() - 2) << "\n";
}

void writeRecord(std::ostream& out, int index, const ProfileRecord& r) {
    out << "Profile " << index + 1 << ":\n"
        << "  Group: " << r.Group << "\n"
        << "  PollingRate: " << r.PollingRate << pollingRateText(r.PollingRate) << "\n"
        << "  DoubleClickSpeed: " << r.DoubleClickSpeed << "\n"
        << "  WheelScrollLines: " << r.WheelScrollLines << "\n"
        << "  UniversalScrollEnabled: " << r.UniversalScrollEnabled << "\n"
        << "  MouseSensitivity: " << r.MouseSensitivity << "\n"
        << "  Acceleration: " << r.Acceleration << "\n"
        << "  XYSensitivityEnabled: " << r.XYSensitivityEnabled << "\n"
        << "  OFASensitivity: " << r.OFASensitivity << "\n"
        << "  MouseSpeedX: " << r.MouseSpeedX << "\n"
        << "  MouseSpeedY: " << r.MouseSpeedY << "\n"
        << "  LedMode1: " << r.LedMode1 << "\n"
        << "  LedState1: " << r.LedState1 << "\n"
        << "  BreathState1: " << r.BreathState1 << "\n"
        << "  FlashState1: " << r.FlashState1 << "\n";
    for (int m = 0; m < kLedColorCount; ++m) {
        writeColour(out, m, r.LedColor[m]);
    }
    out << "  ANGLE: " << r.ANGLE << "\n"
        << "  LIFT: " << r.LIFT << "\n"
        << "  DPI: " << r.DPI << " (stage " << r.DPI + 1 << ")\n"
        << "  DPICurrentX: " << r.DPICurrentX << " (" << dpiOfCode(r.DPICurrentX) << " dpi)\n"
        << "  DPICurrentY: " << r.DPICurrentY << " (" << dpiOfCode(r.DPICurrentY) << " dpi)\n"
        << "  DPIStageNum: " << r.DPIStageNum << "\n";
    for (int s = 0; s < kDpiStageSlots; ++s) {
        const DpiStage& d = r.DPIStageValue[s];
        out << "  DPIStage" << s + 1 << ": Enabled " << d.Enabled << ", ValueX " << d.ValueX
            << ", ValueY " << d.ValueY << ", Locked " << d.Locked << " ("
            << dpiOfCode(d.ValueX) << " x " << dpiOfCode(d.ValueY) << " dpi)\n";
    }
    for (int m = 0; m < kLedModeStateCount; ++m) {
        out << "  LedModeState" << m << ": Extra " << r.LEDSTATE_INFO[m].Extra << ", Level "
            << r.LEDSTATE_INFO[m].Level << "\n";
    }
    for (int n = 0; n < kButtonCount; ++n) {
        writeButton(out, n, r.buttons[n]);
    }
}

} // namespace

void writeProfileSetText(std::ostream& out, const ProfileSet& set) {
    out << "GroupID: " << set.GroupID << " (active profile " << set.GroupID + 1 << ")\n";
    for (int i = 0; i < kProfileCount; ++i) {
        writeRecord(out, i, set.profiles[i]);
    }
}

} // namespace oblen::tunectl
