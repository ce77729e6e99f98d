#include "tools/tunectl/ProfileSetJson.h"

#include "settings/TextEncoding.h"
#include "settings/ini/IniValue.h"

#include <array>
#include <cstdio>
#include <span>

namespace oblen::tunectl {
namespace {

struct NamedField {
    const char* name;
    int32_t ProfileRecord::*field;
};

// Record order, which is also the order users read them in.
constexpr std::array<NamedField, 15> kLeadingFields{{
    {"Group", &ProfileRecord::Group},
    {"PollingRate", &ProfileRecord::PollingRate},
    {"DoubleClickSpeed", &ProfileRecord::DoubleClickSpeed},
    {"WheelScrollLines", &ProfileRecord::WheelScrollLines},
    {"UniversalScrollEnabled", &ProfileRecord::UniversalScrollEnabled},
    {"MouseSensitivity", &ProfileRecord::MouseSensitivity},
    {"Acceleration", &ProfileRecord::Acceleration},
    {"XYSensitivityEnabled", &ProfileRecord::XYSensitivityEnabled},
    {"OFASensitivity", &ProfileRecord::OFASensitivity},
    {"MouseSpeedX", &ProfileRecord::MouseSpeedX},
    {"MouseSpeedY", &ProfileRecord::MouseSpeedY},
    {"LedMode1", &ProfileRecord::LedMode1},
    {"LedState1", &ProfileRecord::LedState1},
    {"BreathState1", &ProfileRecord::BreathState1},
    {"FlashState1", &ProfileRecord::FlashState1},
}};

constexpr std::array<NamedField, 6> kTrailingFields{{
    {"ANGLE", &ProfileRecord::ANGLE},
    {"LIFT", &ProfileRecord::LIFT},
    {"DPI", &ProfileRecord::DPI},
    {"DPICurrentX", &ProfileRecord::DPICurrentX},
    {"DPICurrentY", &ProfileRecord::DPICurrentY},
    {"DPIStageNum", &ProfileRecord::DPIStageNum},
}};

void writeFields(std::ostream& out, const ProfileRecord& r, std::span<const NamedField> fields) {
    for (const auto& f : fields) {
        out << ",\"" << f.name << "\":" << r.*f.field;
    }
}

void writeButton(std::ostream& out, const ButtonAssignment& b) {
    // The key block in the same uppercase hex as the files, without their checksum.
    const std::string hex = encodeBlock(b.KeyData);
    out << "{\"ButtonID\":" << int(b.ButtonID) << ",\"ButtonFunc\":" << int(b.ButtonFunc)
        << ",\"LoopNumber\":" << int(b.LoopNumber) << ",\"KeyNumber\":" << int(b.KeyNumber)
        << ",\"KeyData\":\"" << std::string_view(hex).substr(0, hex.size() - 2)
        << "\",\"MacroName\":";
    writeJsonString(out, b.MacroName);
    out << '}';
}

void writeRecord(std::ostream& out, const ProfileRecord& r) {
    out << "{\"" << kLeadingFields[0].name << "\":" << r.*kLeadingFields[0].field;
    writeFields(out, r, std::span(kLeadingFields).subspan(1));
    for (int m = 0; m < kLedColorCount; ++m) {
        out << ",\"LedColor" << m + 1 << "\":" << r.LedColor[m];
    }
    writeFields(out, r, kTrailingFields);
    out << ",\"DPIStageValue\":[";
    for (int s = 0; s < kDpiStageSlots; ++s) {
        const DpiStage& d = r.DPIStageValue[s];
        out << (s ? "," : "") << '[' << d.Enabled << ',' << d.ValueX << ',' << d.ValueY << ','
            << d.Locked << ']';
    }
    out << "],\"LEDSTATE_INFO\":[";
    for (int m = 0; m < kLedModeStateCount; ++m) {
        const LedModeState& l = r.LEDSTATE_INFO[m];
        out << (m ? "," : "") << '[' << l.Extra << ',' << l.Level << ']';
    }
    out << "],\"buttons\":[";
    for (int n = 0; n < kButtonCount; ++n) {
        out << (n ? "," : "");
        writeButton(out, r.buttons[n]);
    }
    out << "]}";
}

} // namespace

void writeJsonString(std::ostream& out, std::string_view text) {
    out << '"';
    // Names come from files, which may hold any bytes; JSON must be UTF-8.
    for (const char c : replaceInvalidUtf8(text)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", u);
            out << escaped;
        } else {
            out << c;
        }
    }
    out << '"';
}

void writeProfileSetJson(std::ostream& out, const ProfileSet& set) {
    out << "{\"GroupID\":" << set.GroupID << ",\"profiles\":[";
    for (int i = 0; i < kProfileCount; ++i) {
        out << (i ? "," : "");
        writeRecord(out, set.profiles[i]);
    }
    out << "]}\n";
}

} // namespace oblen::tunectl
