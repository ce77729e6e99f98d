#pragma once

#include "settings/FactoryTables.h"
#include "settings/ProfileRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace oblen {

// What a stored number stands for, where it is more than a count or a step.
enum class FieldUnit { None, PollingRateCode, StageIndex, DpiCode, Colour };

// When a value is out of range and replaced by the field's factory value.
enum class FieldCheck {
    UnreadOnly, // only the "not read" marker -1
    Bounds,     // outside [min, max], compared unsigned: a negative value is outside
    ForeignOnly // as Bounds, in a profile from elsewhere only: the suite's own files never are
};

enum class FieldFactory {
    Fixed,         // the same value in every profile
    ProfileIndex,  // the profile's own index, 0-4
    ProfileColour, // the profile's colour from profileColours
    FirstProfile,  // no factory value, a reset keeps it; a missing one is 1 in the first profile
};

// One integer field of a profile, or a run of them under one name ("LedColor1" ...
// "LedColor8"). The name is also its key in the files and in tunectl's listings.
struct ProfileField {
    std::string_view name;
    int32_t ProfileRecord::*member; // null for the colours
    int width;                      // how many values: 8 for the colours, 1 for the others
    FieldUnit unit;
    FieldCheck check;
    uint32_t min;
    uint32_t max;
    FieldFactory factoryKind;
    int32_t factory; // for Fixed
    int32_t missing; // what a file without the key gives
    bool lighting;   // written with the lighting alone too
};

inline constexpr uint32_t kNoLimit = UINT32_MAX;

// In record order, which is also the order users read them in; the columns are those of
// ProfileField above.
// clang-format off
inline constexpr std::array<ProfileField, 22> kProfileFields{{
    {"Group",                  &ProfileRecord::Group,                  1, FieldUnit::None,            FieldCheck::UnreadOnly, 0, kNoLimit, FieldFactory::FirstProfile,  0,  -1, false},
    {"PollingRate",            &ProfileRecord::PollingRate,            1, FieldUnit::PollingRateCode, FieldCheck::Bounds,     0, 8,        FieldFactory::Fixed,         1,  -1, false},
    {"DoubleClickSpeed",       &ProfileRecord::DoubleClickSpeed,       1, FieldUnit::None,            FieldCheck::Bounds,     0, 10,       FieldFactory::Fixed,         5,  -1, false},
    {"WheelScrollLines",       &ProfileRecord::WheelScrollLines,       1, FieldUnit::None,            FieldCheck::Bounds,     1, 63,       FieldFactory::Fixed,         1,  -1, false},
    {"UniversalScrollEnabled", &ProfileRecord::UniversalScrollEnabled, 1, FieldUnit::None,            FieldCheck::Bounds,     0, 1,        FieldFactory::Fixed,         0,  -1, false},
    {"MouseSensitivity",       &ProfileRecord::MouseSensitivity,       1, FieldUnit::None,            FieldCheck::Bounds,     1, 20,       FieldFactory::Fixed,         10, -1, false},
    {"Acceleration",           &ProfileRecord::Acceleration,           1, FieldUnit::None,            FieldCheck::Bounds,     1, 4,        FieldFactory::Fixed,         1,  -1, false},
    {"XYSensitivityEnabled",   &ProfileRecord::XYSensitivityEnabled,   1, FieldUnit::None,            FieldCheck::Bounds,     0, 1,        FieldFactory::Fixed,         0,  -1, false},
    {"OFASensitivity",         &ProfileRecord::OFASensitivity,         1, FieldUnit::None,            FieldCheck::Bounds,     0, 10,       FieldFactory::Fixed,         10, -1, false},
    {"MouseSpeedX",            &ProfileRecord::MouseSpeedX,            1, FieldUnit::None,            FieldCheck::Bounds,     0, 10,       FieldFactory::Fixed,         10, -1, false},
    {"MouseSpeedY",            &ProfileRecord::MouseSpeedY,            1, FieldUnit::None,            FieldCheck::Bounds,     0, 10,       FieldFactory::Fixed,         10, -1, false},
    {"LedMode1",               &ProfileRecord::LedMode1,               1, FieldUnit::None,            FieldCheck::ForeignOnly,0, 7,        FieldFactory::Fixed,         kFactoryLedMode, -1, true},
    {"LedState1",              &ProfileRecord::LedState1,              1, FieldUnit::None,            FieldCheck::Bounds,     1, 44,       FieldFactory::Fixed,         2,  -1, true},
    {"BreathState1",           &ProfileRecord::BreathState1,           1, FieldUnit::None,            FieldCheck::Bounds,     1, 10,       FieldFactory::Fixed,         8,  -1, true},
    {"FlashState1",            &ProfileRecord::FlashState1,            1, FieldUnit::None,            FieldCheck::Bounds,     1, 10,       FieldFactory::Fixed,         5,  -1, true},
    {"LedColor",               nullptr,                                8, FieldUnit::Colour,          FieldCheck::UnreadOnly, 0, kNoLimit, FieldFactory::ProfileColour, 0,  0,  true},
    {"ANGLE",                  &ProfileRecord::ANGLE,                  1, FieldUnit::None,            FieldCheck::Bounds,     0, 1,        FieldFactory::Fixed,         0,  -1, false},
    {"LIFT",                   &ProfileRecord::LIFT,                   1, FieldUnit::None,            FieldCheck::Bounds,     1, 5,        FieldFactory::Fixed,         3,  -1, false},
    {"DPI",                    &ProfileRecord::DPI,                    1, FieldUnit::StageIndex,      FieldCheck::Bounds,     0, 5,        FieldFactory::ProfileIndex,  0,  -1, false},
    {"DPICurrentX",            &ProfileRecord::DPICurrentX,            1, FieldUnit::DpiCode,         FieldCheck::Bounds,     1, 92,       FieldFactory::Fixed,         14, -1, false},
    {"DPICurrentY",            &ProfileRecord::DPICurrentY,            1, FieldUnit::DpiCode,         FieldCheck::Bounds,     1, 92,       FieldFactory::Fixed,         14, -1, false},
    {"DPIStageNum",            &ProfileRecord::DPIStageNum,            1, FieldUnit::None,            FieldCheck::Bounds,     5, 5,        FieldFactory::Fixed,         5,  -1, false},
}};
// clang-format on

namespace detail {
consteval const ProfileField* fieldNamed(std::string_view name) {
    for (const auto& field : kProfileFields) {
        if (field.name == name) {
            return &field;
        }
    }
    throw "no profile field of that name";
}

// Every field in the orders together, and each once.
template <std::size_t... N>
consteval bool namesEachFieldOnce(const std::array<const ProfileField*, N>&... orders) {
    for (const auto& field : kProfileFields) {
        const auto count = [&](const auto& order) {
            int seen = 0;
            for (const ProfileField* listed : order) {
                seen += listed == &field ? 1 : 0;
            }
            return seen;
        };
        if ((count(orders) + ...) != 1) {
            return false;
        }
    }
    return (N + ...) == kProfileFields.size();
}
} // namespace detail

// The order of the keys in a profile file, kept from the first files ever written: the
// lighting states block follows the colours, so the list is in two parts.
inline constexpr std::array<const ProfileField*, 16> kFileOrderBeforeLedStates{
    detail::fieldNamed("Group"),
    detail::fieldNamed("PollingRate"),
    detail::fieldNamed("WheelScrollLines"),
    detail::fieldNamed("MouseSensitivity"),
    detail::fieldNamed("DoubleClickSpeed"),
    detail::fieldNamed("UniversalScrollEnabled"),
    detail::fieldNamed("Acceleration"),
    detail::fieldNamed("XYSensitivityEnabled"),
    detail::fieldNamed("MouseSpeedX"),
    detail::fieldNamed("MouseSpeedY"),
    detail::fieldNamed("OFASensitivity"),
    detail::fieldNamed("LedMode1"),
    detail::fieldNamed("LedState1"),
    detail::fieldNamed("FlashState1"),
    detail::fieldNamed("BreathState1"),
    detail::fieldNamed("LedColor"),
};
inline constexpr std::array<const ProfileField*, 6> kFileOrderAfterLedStates{
    detail::fieldNamed("ANGLE"),       detail::fieldNamed("LIFT"),
    detail::fieldNamed("DPI"),         detail::fieldNamed("DPICurrentX"),
    detail::fieldNamed("DPICurrentY"), detail::fieldNamed("DPIStageNum"),
};
static_assert(detail::namesEachFieldOnce(kFileOrderBeforeLedStates, kFileOrderAfterLedStates));

// The order in which repairs are checked, and so named.
inline constexpr std::array<const ProfileField*, 22> kRepairOrder{
    detail::fieldNamed("Group"),
    detail::fieldNamed("PollingRate"),
    detail::fieldNamed("OFASensitivity"),
    detail::fieldNamed("MouseSpeedX"),
    detail::fieldNamed("MouseSpeedY"),
    detail::fieldNamed("MouseSensitivity"),
    detail::fieldNamed("DoubleClickSpeed"),
    detail::fieldNamed("WheelScrollLines"),
    detail::fieldNamed("UniversalScrollEnabled"),
    detail::fieldNamed("Acceleration"),
    detail::fieldNamed("XYSensitivityEnabled"),
    detail::fieldNamed("LedState1"),
    detail::fieldNamed("BreathState1"),
    detail::fieldNamed("FlashState1"),
    detail::fieldNamed("LedColor"),
    detail::fieldNamed("DPI"),
    detail::fieldNamed("ANGLE"),
    detail::fieldNamed("LIFT"),
    detail::fieldNamed("DPICurrentX"),
    detail::fieldNamed("DPICurrentY"),
    detail::fieldNamed("DPIStageNum"),
    detail::fieldNamed("LedMode1"),
};
static_assert(detail::namesEachFieldOnce(kRepairOrder));

// Calls fn(key, value) for each value of field in record: one, or for the colours eight keys
// counted from 1. Record may be const.
template <typename Record, typename Fn>
void forEachValue(Record& record, const ProfileField& field, Fn&& fn) {
    if (field.member != nullptr) {
        fn(field.name, record.*field.member);
        return;
    }
    for (int i = 0; i < field.width; ++i) {
        fn(std::string(field.name) + std::to_string(i + 1), record.LedColor[i]);
    }
}

// The value a reset writes and a repair puts in place of one out of range.
int32_t factoryValue(const ProfileField& field, int profileIndex);

} // namespace oblen
