#pragma once

#include <cstdint>

namespace oblen {

// What a rapid-fire button fires.
enum class FireMode { LeftClick = 0, RightClick = 1, MiddleClick = 2, Key = 3 };

// The fire targets of the three clicks, as a button's key data stores them.
inline constexpr uint8_t kFireLeftClick = 0xF0;
inline constexpr uint8_t kFireRightClick = 0xF1;
inline constexpr uint8_t kFireMiddleClick = 0xF2;

// A rapid-fire assignment: what is fired, how many shots, at which interval.
struct FireKeySettings {
    FireMode mode = FireMode::LeftClick;
    // A click target above, or the device key code of the fired key; kNoKeyCode for none.
    uint8_t target = 0;
    uint8_t count = 3;
    // Milliseconds; the mouse takes it in tens.
    uint8_t interval = 10;

    bool operator==(const FireKeySettings&) const = default;
};

} // namespace oblen
