#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace oblen {

inline constexpr std::size_t kKeyDataSize = 189;
// The longest macro name a button keeps, in UTF-16 units as the files have always counted.
inline constexpr std::size_t kMacroNameMaxUnits = 259;

using KeyDataBlock = std::array<uint8_t, kKeyDataSize>;

// What one physical button does; buttons 8 and 9 are the wheel's up and down steps.
struct ButtonAssignment {
    uint8_t ButtonID = 0;
    uint8_t ButtonFunc = 0;
    uint8_t LoopNumber = 0;
    uint8_t KeyNumber = 0;
    KeyDataBlock KeyData{};
    // UTF-8; at most kMacroNameMaxUnits UTF-16 units.
    std::string MacroName;

    bool operator==(const ButtonAssignment&) const = default;
};

} // namespace oblen
