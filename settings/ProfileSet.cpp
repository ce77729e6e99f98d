#include "settings/ProfileSet.h"

#include "settings/ButtonFunction.h"
#include "settings/FactoryTables.h"

#include <type_traits>

namespace oblen {
namespace {

// The integer fields from Group to DPIStageNum, in record order.
template <typename Record, typename Fn> void forEachScalarField(Record& r, Fn&& fn) {
    for (auto* field : {&r.Group, &r.PollingRate, &r.DoubleClickSpeed, &r.WheelScrollLines,
                        &r.UniversalScrollEnabled, &r.MouseSensitivity, &r.Acceleration,
                        &r.XYSensitivityEnabled, &r.OFASensitivity, &r.MouseSpeedX,
                        &r.MouseSpeedY, &r.LedMode1, &r.LedState1, &r.BreathState1,
                        &r.FlashState1}) {
        fn(*field);
    }
    for (auto& colour : r.LedColor) {
        fn(colour);
    }
    for (auto* field :
         {&r.ANGLE, &r.LIFT, &r.DPI, &r.DPICurrentX, &r.DPICurrentY, &r.DPIStageNum}) {
        fn(*field);
    }
}

std::string buttonKey(int n) {
    return "button " + std::to_string(n + 1) + " ButtonFunc";
}

// Replaces value when it is out of range, noting the key and the value replaced; the stored
// values are compared unsigned, so a negative value is out of range wherever there is an upper
// bound.
class Repairer {
  public:
    void above(std::string_view key, int32_t& value, uint32_t max, int32_t replacement) {
        if (static_cast<uint32_t>(value) > max) {
            replace(key, value, replacement);
        }
    }
    void outside(std::string_view key, int32_t& value, uint32_t min, uint32_t max,
                 int32_t replacement) {
        const auto v = static_cast<uint32_t>(value);
        if (v < min || v > max) {
            replace(key, value, replacement);
        }
    }
    void equals(std::string_view key, int32_t& value, int32_t bad, int32_t replacement) {
        if (value == bad) {
            replace(key, value, replacement);
        }
    }
    // A rule that fires counts as a repair even when the replacement equals the value (the
    // sixth DPI stage, which has no factory code); only a value that changes is named.
    template <typename T> void replace(std::string_view key, T& value, T replacement) {
        m_fired = true;
        if (value == replacement) {
            return;
        }
        if constexpr (std::is_integral_v<T>) {
            m_changed.push_back(std::string(key) + "=" + std::to_string(value));
        } else {
            m_changed.emplace_back(key);
        }
        value = replacement;
    }
    bool fired() const { return m_fired; }
    const std::vector<std::string>& changed() const { return m_changed; }

  private:
    bool m_fired = false;
    std::vector<std::string> m_changed;
};

void repairRecord(ProfileRecord& r, int index, Repairer& fix) {
    fix.equals("Group", r.Group, -1, index == 0 ? 1 : 0);
    fix.above("PollingRate", r.PollingRate, 8, 1);
    fix.above("OFASensitivity", r.OFASensitivity, 10, 10);
    fix.above("MouseSpeedX", r.MouseSpeedX, 10, 10);
    fix.above("MouseSpeedY", r.MouseSpeedY, 10, 10);
    fix.outside("MouseSensitivity", r.MouseSensitivity, 1, 20, 10);
    fix.above("DoubleClickSpeed", r.DoubleClickSpeed, 10, 5);
    fix.outside("WheelScrollLines", r.WheelScrollLines, 1, 63, 1);
    fix.above("UniversalScrollEnabled", r.UniversalScrollEnabled, 1, 0);
    fix.outside("Acceleration", r.Acceleration, 1, 4, 1);
    fix.above("XYSensitivityEnabled", r.XYSensitivityEnabled, 1, 0);
    fix.outside("LedState1", r.LedState1, 1, 44, 2);
    fix.outside("BreathState1", r.BreathState1, 1, 10, 8);
    fix.outside("FlashState1", r.FlashState1, 1, 10, 5);
    for (int m = 0; m < kLedColorCount; ++m) {
        fix.equals("LedColor" + std::to_string(m + 1), r.LedColor[m], -1, profileColours[index]);
    }
    fix.above("DPI", r.DPI, 5, index);
    fix.above("ANGLE", r.ANGLE, 1, 0);
    fix.outside("LIFT", r.LIFT, 1, 5, 3);
    fix.outside("DPICurrentX", r.DPICurrentX, 1, 92, 14);
    fix.outside("DPICurrentY", r.DPICurrentY, 1, 92, 14);
    fix.outside("DPIStageNum", r.DPIStageNum, 5, 5, 5);
    for (int s = 0; s < kDpiStageSlots; ++s) {
        if (r.DPIStageValue[s].ValueX == 0) {
            const int32_t code = defaultDpiCodes[s];
            fix.replace("DPI stage " + std::to_string(s + 1), r.DPIStageValue[s],
                        DpiStage{1, code, code, 1});
        }
    }
    for (int n = 0; n < kButtonCount; ++n) {
        auto& button = r.buttons[n];
        if (button.ButtonFunc == functionCode(ButtonFunction::NotRead)) {
            fix.replace(buttonKey(n), button.ButtonFunc, defaultButtonFunctions[n]);
        }
    }
}

// What a file from elsewhere may hold that a file of the suite's own never does: a lighting
// mode and button functions the suite has no meaning for.
void repairForeignRecord(ProfileRecord& r, Repairer& fix) {
    fix.above("LedMode1", r.LedMode1, 7, kFactoryLedMode);
    for (int n = 0; n < kButtonCount; ++n) {
        auto& button = r.buttons[n];
        if (!isAssignedFunction(button.ButtonFunc)) {
            fix.replace(buttonKey(n), button.ButtonFunc, defaultButtonFunctions[n]);
        }
    }
}

} // namespace

void PrepareProfileSet(ProfileSet& set) {
    set = ProfileSet{};
    set.GroupID = -1;
    for (auto& record : set.profiles) {
        forEachScalarField(record, [](int32_t& field) { field = -1; });
        record.LedMode1 = 0;
        for (int n = 0; n < kButtonCount; ++n) {
            auto& button = record.buttons[n];
            button.ButtonID = static_cast<uint8_t>(n + 1);
            button.ButtonFunc = functionCode(ButtonFunction::NotRead);
            button.LoopNumber = 1;
        }
    }
}

bool RepairProfileSet(const ProfileSet& source, ProfileSet& target) {
    target = source;
    Repairer fix;
    fix.above("GroupID", target.GroupID, 4, 0);
    for (int i = 0; i < kProfileCount; ++i) {
        repairRecord(target.profiles[i], i, fix);
    }
    return fix.fired();
}

std::vector<std::string> RepairImportedProfile(ProfileRecord& record, int index) {
    Repairer fix;
    repairRecord(record, index, fix);
    repairForeignRecord(record, fix);
    return fix.changed();
}

void ResetProfile(ProfileSet& set, int index) {
    if (index < 0 || index >= kProfileCount) {
        return;
    }
    auto& r = set.profiles[index];
    r.PollingRate = 1;
    r.DoubleClickSpeed = 5;
    r.WheelScrollLines = 1;
    r.UniversalScrollEnabled = 0;
    r.MouseSensitivity = 10;
    r.Acceleration = 1;
    r.XYSensitivityEnabled = 0;
    r.OFASensitivity = 10;
    r.MouseSpeedX = 10;
    r.MouseSpeedY = 10;

    r.LedMode1 = kFactoryLedMode;
    r.LedState1 = 2;
    r.BreathState1 = 8;
    r.FlashState1 = 5;
    r.LedColor.fill(profileColours[index]);
    r.LEDSTATE_INFO.fill(LedModeState{2, 8});

    r.ANGLE = 0;
    r.LIFT = 3;
    r.DPI = index;
    r.DPICurrentX = 14;
    r.DPICurrentY = 14;
    r.DPIStageNum = 5;
    // The sixth stage is stored but never used, so a reset leaves it alone.
    for (int s = 0; s < 5; ++s) {
        const int32_t code = defaultDpiCodes[s];
        r.DPIStageValue[s] = DpiStage{1, code, code, 1};
    }

    for (int n = 0; n < kButtonCount; ++n) {
        auto& button = r.buttons[n];
        button.ButtonFunc = defaultButtonFunctions[n];
        button.KeyNumber = 0;
        button.KeyData.fill(0);
        button.MacroName.clear();
    }
}

void ResetAllProfiles(ProfileSet& set) {
    for (int i = 0; i < kProfileCount; ++i) {
        ResetProfile(set, i);
    }
    set.GroupID = 0;
}

} // namespace oblen
