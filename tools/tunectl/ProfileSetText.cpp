#include "tools/tunectl/ProfileSetText.h"

#include "settings/ButtonFunction.h"
#include "settings/PollingRate.h"
#include "settings/ProfileFields.h"
#include "settings/ini/IniValue.h"

namespace oblen::tunectl {
namespace {

// What the value means, where a number alone does not say it.
std::string unitText(FieldUnit unit, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    switch (unit) {
    case FieldUnit::PollingRateCode: {
        const int hz = pollingRateHz(value);
        return hz == 0 ? std::string() : " (" + std::to_string(hz) + " Hz)";
    }
    case FieldUnit::StageIndex:
        return " (stage " + std::to_string(value + 1) + ")";
    case FieldUnit::DpiCode:
        return " (" + std::to_string(dpiOfCode(value)) + " dpi)";
    case FieldUnit::Colour:
        return " (R " + std::to_string(v & 0xFF) + " G " + std::to_string((v >> 8) & 0xFF) + " B " +
               std::to_string((v >> 16) & 0xFF) + ")";
    case FieldUnit::None:
        break;
    }
    return {};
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
    out << "Profile " << index + 1 << ":\n";
    for (const auto& field : kProfileFields) {
        forEachValue(r, field, [&](std::string_view key, int32_t value) {
            out << "  " << key << ": " << value << unitText(field.unit, value) << "\n";
        });
    }
    for (int s = 0; s < kDpiStageSlots; ++s) {
        const DpiStage& d = r.DPIStageValue[s];
        out << "  DPIStage" << s + 1 << ": Enabled " << d.Enabled << ", ValueX " << d.ValueX
            << ", ValueY " << d.ValueY << ", Locked " << d.Locked << " (" << dpiOfCode(d.ValueX)
            << " x " << dpiOfCode(d.ValueY) << " dpi)\n";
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
