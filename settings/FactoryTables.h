#pragma once

#include "settings/ProfileRecord.h"
#include "settings/ProfileSet.h"

#include <array>
#include <cstdint>

namespace oblen {

// Buttons 1-9: the five mouse buttons, two DPI functions and two wheel functions.
inline constexpr std::array<uint8_t, kButtonCount> defaultButtonFunctions{1,  2,  3,  4, 5,
                                                                          48, 49, 52, 53};

// 0x00BBGGRR: red, blue, green, magenta, yellow.
inline constexpr std::array<int32_t, kProfileCount> profileColours{0x0000FF, 0xFF0000, 0x00FF00,
                                                                   0xFF00FF, 0x00FFFF};

inline constexpr int32_t kFactoryLedMode = 3;

// The sixth stage has no factory code.
inline constexpr std::array<int32_t, kDpiStageSlots> defaultDpiCodes{4, 9, 19, 29, 61, 0};

} // namespace oblen
