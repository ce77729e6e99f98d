#pragma once

#include "settings/KeyboardLayout.h"

#include <memory>
#include <string>

struct xkb_context;
struct xkb_keymap;

namespace oblen {

// The characters of a keyboard layout as xkbcommon compiles it.
class XkbKeyboardLayout final : public KeyboardLayout {
  public:
    ~XkbKeyboardLayout() override;
    XkbKeyboardLayout(const XkbKeyboardLayout&) = delete;
    XkbKeyboardLayout& operator=(const XkbKeyboardLayout&) = delete;

    // The layout in use on the X display when one can be reached, else the one the
    // XKB_DEFAULT_* variables name; the US layout when xkbcommon has none.
    static std::unique_ptr<KeyboardLayout> current();
    // The X display's layout; nothing without a display or XKB extension.
    static std::unique_ptr<XkbKeyboardLayout> fromDisplay(const char* displayName = nullptr);
    // A layout by its XKB names (empty for the defaults); nothing when it does not compile.
    static std::unique_ptr<XkbKeyboardLayout> fromNames(const std::string& layout,
                                                        const std::string& variant = {});

    std::optional<char32_t> unshiftedCharacter(uint8_t virtualKey) const override;

  private:
    XkbKeyboardLayout(xkb_context* context, xkb_keymap* keymap, unsigned layoutIndex);

    xkb_context* m_context;
    xkb_keymap* m_keymap;
    unsigned m_layoutIndex;
};

} // namespace oblen
