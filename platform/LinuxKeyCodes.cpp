#include "platform/LinuxKeyCodes.h"

#include <array>
#include <linux/input-event-codes.h>

namespace oblen {
namespace {

enum class Direction : uint8_t { Both, ToLinuxOnly };

struct KeyPair {
    uint8_t virtualKey;
    uint16_t linuxKey;
    Direction direction = Direction::Both;
};

constexpr std::array kKeys = std::to_array<KeyPair>({
    {8, KEY_BACKSPACE},
    {9, KEY_TAB},
    {13, KEY_ENTER},
    {16, KEY_LEFTSHIFT, Direction::ToLinuxOnly},
    {17, KEY_LEFTCTRL, Direction::ToLinuxOnly},
    {18, KEY_LEFTALT, Direction::ToLinuxOnly},
    {19, KEY_PAUSE},
    {20, KEY_CAPSLOCK},
    {27, KEY_ESC},
    {32, KEY_SPACE},
    {33, KEY_PAGEUP},
    {34, KEY_PAGEDOWN},
    {35, KEY_END},
    {36, KEY_HOME},
    {37, KEY_LEFT},
    {38, KEY_UP},
    {39, KEY_RIGHT},
    {40, KEY_DOWN},
    // The mouse knows Print Screen as virtual key 42; 44 (snapshot) is the same key.
    {42, KEY_SYSRQ},
    {44, KEY_SYSRQ, Direction::ToLinuxOnly},
    {45, KEY_INSERT},
    {46, KEY_DELETE},
    {47, KEY_HELP},
    {48, KEY_0},
    {49, KEY_1},
    {50, KEY_2},
    {51, KEY_3},
    {52, KEY_4},
    {53, KEY_5},
    {54, KEY_6},
    {55, KEY_7},
    {56, KEY_8},
    {57, KEY_9},
    {65, KEY_A},
    {66, KEY_B},
    {67, KEY_C},
    {68, KEY_D},
    {69, KEY_E},
    {70, KEY_F},
    {71, KEY_G},
    {72, KEY_H},
    {73, KEY_I},
    {74, KEY_J},
    {75, KEY_K},
    {76, KEY_L},
    {77, KEY_M},
    {78, KEY_N},
    {79, KEY_O},
    {80, KEY_P},
    {81, KEY_Q},
    {82, KEY_R},
    {83, KEY_S},
    {84, KEY_T},
    {85, KEY_U},
    {86, KEY_V},
    {87, KEY_W},
    {88, KEY_X},
    {89, KEY_Y},
    {90, KEY_Z},
    {91, KEY_LEFTMETA},
    {92, KEY_RIGHTMETA},
    {93, KEY_COMPOSE},
    {96, KEY_KP0},
    {97, KEY_KP1},
    {98, KEY_KP2},
    {99, KEY_KP3},
    {100, KEY_KP4},
    {101, KEY_KP5},
    {102, KEY_KP6},
    {103, KEY_KP7},
    {104, KEY_KP8},
    {105, KEY_KP9},
    {106, KEY_KPASTERISK},
    {107, KEY_KPPLUS},
    {108, KEY_KPENTER},
    {109, KEY_KPMINUS},
    {110, KEY_KPDOT},
    {111, KEY_KPSLASH},
    {112, KEY_F1},
    {113, KEY_F2},
    {114, KEY_F3},
    {115, KEY_F4},
    {116, KEY_F5},
    {117, KEY_F6},
    {118, KEY_F7},
    {119, KEY_F8},
    {120, KEY_F9},
    {121, KEY_F10},
    {122, KEY_F11},
    {123, KEY_F12},
    {144, KEY_NUMLOCK},
    {145, KEY_SCROLLLOCK},
    {160, KEY_LEFTSHIFT},
    {161, KEY_RIGHTSHIFT},
    {162, KEY_LEFTCTRL},
    {163, KEY_RIGHTCTRL},
    {164, KEY_LEFTALT},
    {165, KEY_RIGHTALT},
    {166, KEY_BACK},
    {167, KEY_FORWARD},
    {168, KEY_REFRESH},
    {169, KEY_STOP},
    {170, KEY_SEARCH},
    {171, KEY_BOOKMARKS},
    {172, KEY_HOMEPAGE},
    {173, KEY_MUTE},
    {174, KEY_VOLUMEDOWN},
    {175, KEY_VOLUMEUP},
    {176, KEY_NEXTSONG},
    {177, KEY_PREVIOUSSONG},
    {178, KEY_STOPCD},
    {179, KEY_PLAYPAUSE},
    {180, KEY_MAIL},
    {181, KEY_MEDIA},
    {186, KEY_SEMICOLON},
    {187, KEY_EQUAL},
    {188, KEY_COMMA},
    {189, KEY_MINUS},
    {190, KEY_DOT},
    {191, KEY_SLASH},
    {192, KEY_GRAVE},
    {219, KEY_LEFTBRACE},
    {220, KEY_BACKSLASH},
    {221, KEY_RIGHTBRACE},
    {222, KEY_APOSTROPHE},
    {226, KEY_102ND},
});

} // namespace

std::optional<uint16_t> linuxKeyOfVirtualKey(uint8_t virtualKey) {
    for (const auto& key : kKeys) {
        if (key.virtualKey == virtualKey) {
            return key.linuxKey;
        }
    }
    return std::nullopt;
}

std::optional<uint8_t> virtualKeyOfLinuxKey(uint16_t linuxKey) {
    for (const auto& key : kKeys) {
        if (key.linuxKey == linuxKey && key.direction == Direction::Both) {
            return key.virtualKey;
        }
    }
    return std::nullopt;
}

} // namespace oblen
