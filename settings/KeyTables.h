#pragma once

#include "settings/ButtonAssignment.h"
#include "settings/KeyboardLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oblen {

// Translations between virtual keys (the PC's key codes), device key codes (USB HID keyboard
// usages, as the mouse stores keys) and the names users see.

std::optional<uint8_t> DeviceCodeOfKey(uint8_t virtualKey);
std::optional<uint8_t> KeyOfDeviceCode(uint8_t deviceCode);

// The key position number (16-159) of a virtual key; 0 when it has none.
uint8_t KeyPosition(uint8_t virtualKey);

// The long name of a key position (only its low byte counts); empty when it has none.
std::string_view LongKeyName(int position);

// LongKeyName(KeyPosition(virtualKey)).
std::string_view LongNameOfKey(uint8_t virtualKey);

// The short name when the key has one, else the key's unshifted character on the layout,
// upper-cased when it is a lower-case letter; empty when the layout has no character for it.
std::string ShortKeyLabel(uint8_t virtualKey, const KeyboardLayout& layout);

// The label of a single-key (6) or key-combination (7) assignment; empty for other functions.
std::string AssignmentKeyLabel(const ButtonAssignment& button, const KeyboardLayout& layout);

} // namespace oblen
