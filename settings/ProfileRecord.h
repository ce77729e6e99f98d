#pragma once

#include "settings/ButtonAssignment.h"
#include "settings/DpiStage.h"
#include "settings/LedModeState.h"

#include <array>
#include <cstdint>

namespace oblen {

inline constexpr int kButtonCount = 9;
inline constexpr int kDpiStageSlots = 6;
inline constexpr int kLedModeStateCount = 7;
inline constexpr int kLedColorCount = 8;

// Everything the user can set for one profile. Field names are also the keys
// under which the profile files store them.
struct ProfileRecord {
    int32_t Group = 0;
    int32_t PollingRate = 0;
    int32_t DoubleClickSpeed = 0;
    int32_t WheelScrollLines = 0;
    int32_t UniversalScrollEnabled = 0;
    int32_t MouseSensitivity = 0;
    int32_t Acceleration = 0;
    int32_t XYSensitivityEnabled = 0;
    int32_t OFASensitivity = 0;
    int32_t MouseSpeedX = 0;
    int32_t MouseSpeedY = 0;
    int32_t LedMode1 = 0;
    int32_t LedState1 = 0;
    int32_t BreathState1 = 0;
    int32_t FlashState1 = 0;
    // LedColor[m] is "LedColor<m+1>", the colour of lighting mode m as 0x00BBGGRR.
    std::array<int32_t, kLedColorCount> LedColor{};
    int32_t ANGLE = 0;
    int32_t LIFT = 0;
    int32_t DPI = 0;
    int32_t DPICurrentX = 0;
    int32_t DPICurrentY = 0;
    int32_t DPIStageNum = 0;
    std::array<DpiStage, kDpiStageSlots> DPIStageValue{};
    std::array<LedModeState, kLedModeStateCount> LEDSTATE_INFO{};
    std::array<ButtonAssignment, kButtonCount> buttons{};

    bool operator==(const ProfileRecord&) const = default;
};

} // namespace oblen
