#include "settings/ProfileSet.h"

#include "settings/ButtonFunction.h"
#include "settings/FactoryTables.h"
#include "settings/ProfileFields.h"

#include <type_traits>

namespace oblen {
namespace {

std::string buttonKey(int n) {
    return "button " + std::to_string(n + 1) + " ButtonFunc";
}

bool outOfRange(const ProfileField& field, int32_t value) {
    if (field.check == FieldCheck::UnreadOnly) {
        return value == -1;
    }
    const auto v = static_cast<uint32_t>(value);
    return v < field.min || v > field.max;
}

// Replaces values out of range, noting the key and the value replaced.
class Repairer {
  public:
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
    // The fields whose rule applies to a profile from elsewhere only (foreign), or the others.
    void fields(ProfileRecord& r, int index, bool foreign) {
        for (const ProfileField* field : kRepairOrder) {
            if ((field->check == FieldCheck::ForeignOnly) != foreign) {
                continue;
            }
            forEachValue(r, *field, [&](std::string_view key, int32_t& value) {
                if (outOfRange(*field, value)) {
                    replace(key, value, factoryValue(*field, index));
                }
            });
        }
    }
    bool fired() const { return m_fired; }
    const std::vector<std::string>& changed() const { return m_changed; }

  private:
    bool m_fired = false;
    std::vector<std::string> m_changed;
};

void repairRecord(ProfileRecord& r, int index, Repairer& fix) {
    fix.fields(r, index, false);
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
void repairForeignRecord(ProfileRecord& r, int index, Repairer& fix) {
    fix.fields(r, index, true);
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
        for (const auto& field : kProfileFields) {
            forEachValue(record, field, [](std::string_view, int32_t& value) { value = -1; });
        }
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
    if (static_cast<uint32_t>(target.GroupID) >= uint32_t{kProfileCount}) {
        fix.replace("GroupID", target.GroupID, 0);
    }
    for (int i = 0; i < kProfileCount; ++i) {
        repairRecord(target.profiles[i], i, fix);
    }
    return fix.fired();
}

std::vector<std::string> RepairImportedProfile(ProfileRecord& record, int index) {
    Repairer fix;
    repairRecord(record, index, fix);
    repairForeignRecord(record, index, fix);
    return fix.changed();
}

void ResetProfile(ProfileSet& set, int index) {
    if (index < 0 || index >= kProfileCount) {
        return;
    }
    auto& r = set.profiles[index];
    for (const auto& field : kProfileFields) {
        // Group has no factory value: a reset keeps it.
        if (field.factoryKind != FieldFactory::FirstProfile) {
            forEachValue(r, field, [&](std::string_view, int32_t& value) {
                value = factoryValue(field, index);
            });
        }
    }
    r.LEDSTATE_INFO.fill(LedModeState{2, 8});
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
