#pragma once

#include <cstdint>
#include <optional>

namespace oblen {

// The character a key produces with no modifier pressed, on some keyboard layout.
class KeyboardLayout {
  public:
    virtual ~KeyboardLayout() = default;
    virtual std::optional<char32_t> unshiftedCharacter(uint8_t virtualKey) const = 0;
};

// The US layout, for when the current layout cannot be asked.
class UsKeyboardLayout final : public KeyboardLayout {
  public:
    std::optional<char32_t> unshiftedCharacter(uint8_t virtualKey) const override;
};

} // namespace oblen
