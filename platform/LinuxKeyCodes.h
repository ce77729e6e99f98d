#pragma once

#include <cstdint>
#include <optional>

namespace oblen {

// Virtual keys and Linux key codes (evdev KEY_*, as uinput and libinput use them; an X
// keycode is the evdev code plus 8). Left and right modifiers are told apart; the generic
// Shift, Ctrl and Alt virtual keys (16, 17, 18) send the left-hand key.
std::optional<uint16_t> linuxKeyOfVirtualKey(uint8_t virtualKey);
std::optional<uint8_t> virtualKeyOfLinuxKey(uint16_t linuxKey);

inline constexpr int kXKeycodeOffset = 8;

} // namespace oblen
