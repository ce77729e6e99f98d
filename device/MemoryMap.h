#pragma once

#include <array>
#include <cstdint>

namespace oblen {

// Where the mouse keeps its settings (16-bit addresses); k is the profile 0-4, s the DPI
// stage 0-4, n the macro slot 0-19.
namespace MemoryMap {

inline constexpr uint16_t kScrollLines = 0x0020; // + 2k
inline constexpr uint16_t kActiveProfile = 0x002C;
inline constexpr uint16_t kPollingRates = 0x0032; // + 2k
inline constexpr uint16_t kZero3E = 0x003E;
inline constexpr uint16_t kLightingZero = 0x0446;
inline constexpr uint16_t kLighting = 0x0449;      // + 8k, 6 bytes
inline constexpr uint16_t kLightingExtra = 0x044F; // + 8k
inline constexpr uint16_t kMacroSlots = 0x0478;    // + 200n
inline constexpr uint16_t kMacroSlotSize = 200;
inline constexpr int kMacroSlotCount = 20;
inline constexpr std::size_t kSize = 0x1418; // 0x0000-0x1417

inline constexpr std::array<uint16_t, 5> profileBase{0x0040, 0x0100, 0x01B0, 0x0260, 0x0310};

constexpr uint16_t dpiSelection(int k) {
    return profileBase[k] + 2;
}
constexpr uint16_t dpiStage(int k, int s) {
    return profileBase[k] + 4 + 6 * s;
}
// Buttons 0-6 sit in slots 0-6; the wheel's two steps (buttons 7 and 8) in slots 22 and 23.
constexpr uint16_t button(int k, int b) {
    const int slot = b <= 6 ? b : b + 15;
    return profileBase[k] + 0x42 + 4 * slot;
}
constexpr uint16_t lighting(int k) {
    return kLighting + 8 * k;
}
constexpr uint16_t lightingExtra(int k) {
    return kLightingExtra + 8 * k;
}
constexpr uint16_t macroSlot(int n) {
    return kMacroSlots + kMacroSlotSize * n;
}

} // namespace MemoryMap
} // namespace oblen
