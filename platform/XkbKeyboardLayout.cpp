#include "platform/XkbKeyboardLayout.h"

#include "platform/LinuxKeyCodes.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace oblen {
namespace {

// A dead key shows the accent it puts on the next letter, as it is printed on the key.
char32_t spacingAccent(xkb_keysym_t symbol) {
    switch (symbol) {
    case XKB_KEY_dead_grave:
        return U'`';
    case XKB_KEY_dead_acute:
        return U'\u00B4';
    case XKB_KEY_dead_circumflex:
        return U'^';
    case XKB_KEY_dead_tilde:
        return U'~';
    case XKB_KEY_dead_diaeresis:
        return U'\u00A8';
    case XKB_KEY_dead_cedilla:
        return U'\u00B8';
    case XKB_KEY_dead_abovering:
        return U'\u02DA';
    case XKB_KEY_dead_caron:
        return U'\u02C7';
    default:
        return 0;
    }
}

struct XcbConnection {
    xcb_connection_t* connection;
    ~XcbConnection() { xcb_disconnect(connection); }
};

} // namespace

XkbKeyboardLayout::XkbKeyboardLayout(xkb_context* context, xkb_keymap* keymap, unsigned layoutIndex)
    : m_context(context), m_keymap(keymap), m_layoutIndex(layoutIndex) {}

XkbKeyboardLayout::~XkbKeyboardLayout() {
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

std::unique_ptr<KeyboardLayout> XkbKeyboardLayout::current() {
    if (auto fromX = fromDisplay()) {
        return fromX;
    }
    if (auto fromEnvironment = fromNames({})) {
        return fromEnvironment;
    }
    return std::make_unique<UsKeyboardLayout>();
}

std::unique_ptr<XkbKeyboardLayout> XkbKeyboardLayout::fromDisplay(const char* displayName) {
    XcbConnection x{xcb_connect(displayName, nullptr)};
    if (xcb_connection_has_error(x.connection) != 0 ||
        !xkb_x11_setup_xkb_extension(
            x.connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        return nullptr;
    }
    const int32_t device = xkb_x11_get_core_keyboard_device_id(x.connection);
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (device < 0 || context == nullptr) {
        xkb_context_unref(context);
        return nullptr;
    }
    xkb_keymap* keymap =
        xkb_x11_keymap_new_from_device(context, x.connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        xkb_context_unref(context);
        return nullptr;
    }
    // The layout (group) the user has switched to, without the modifiers held right now.
    unsigned layoutIndex = 0;
    if (xkb_state* state = xkb_x11_state_new_from_device(keymap, x.connection, device)) {
        layoutIndex = xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE);
        xkb_state_unref(state);
    }
    return std::unique_ptr<XkbKeyboardLayout>(new XkbKeyboardLayout(context, keymap, layoutIndex));
}

std::unique_ptr<XkbKeyboardLayout> XkbKeyboardLayout::fromNames(const std::string& layout,
                                                                const std::string& variant) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (context == nullptr) {
        return nullptr;
    }
    xkb_rule_names names{};
    names.layout = layout.empty() ? nullptr : layout.c_str();
    names.variant = variant.empty() ? nullptr : variant.c_str();
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        xkb_context_unref(context);
        return nullptr;
    }
    return std::unique_ptr<XkbKeyboardLayout>(new XkbKeyboardLayout(context, keymap, 0));
}

std::optional<char32_t> XkbKeyboardLayout::unshiftedCharacter(uint8_t virtualKey) const {
    const auto linuxKey = linuxKeyOfVirtualKey(virtualKey);
    if (!linuxKey) {
        return std::nullopt;
    }
    const xkb_keycode_t keycode = *linuxKey + kXKeycodeOffset;
    const xkb_keysym_t* symbols = nullptr;
    const int count =
        xkb_keymap_key_get_syms_by_level(m_keymap, keycode, m_layoutIndex, 0, &symbols);
    if (count < 1) {
        return std::nullopt;
    }
    uint32_t character = xkb_keysym_to_utf32(symbols[0]);
    if (character == 0) {
        character = spacingAccent(symbols[0]);
    }
    if (character == 0) {
        return std::nullopt;
    }
    return static_cast<char32_t>(character);
}

} // namespace oblen
