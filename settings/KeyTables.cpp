#include "settings/KeyTables.h"

#include "settings/ButtonFunction.h"
#include "settings/TextEncoding.h"

#include <array>

namespace oblen {
namespace {
struct KeyCodePair {
    uint8_t virtualKey;
    uint8_t deviceCode;
};
// (virtual key, device key code), no key twice on either side.
constexpr std::array<KeyCodePair, 104> keyCodeTable{{
    {65, 4},    {66, 5},    {67, 6},    {68, 7},   {69, 8},    {70, 9},    {71, 10},   {72, 11},
    {73, 12},   {74, 13},   {75, 14},   {76, 15},  {77, 16},   {78, 17},   {79, 18},   {80, 19},
    {81, 20},   {82, 21},   {83, 22},   {84, 23},  {85, 24},   {86, 25},   {87, 26},   {88, 27},
    {89, 28},   {90, 29},   {49, 30},   {50, 31},  {51, 32},   {52, 33},   {53, 34},   {54, 35},
    {55, 36},   {56, 37},   {57, 38},   {48, 39},  {13, 40},   {27, 41},   {8, 42},    {9, 43},
    {32, 44},   {189, 45},  {187, 46},  {219, 47}, {221, 48},  {220, 49},  {186, 51},  {222, 52},
    {192, 53},  {188, 54},  {190, 55},  {191, 56}, {20, 57},   {112, 58},  {113, 59},  {114, 60},
    {115, 61},  {116, 62},  {117, 63},  {118, 64}, {119, 65},  {120, 66},  {121, 67},  {122, 68},
    {123, 69},  {42, 70},   {145, 71},  {19, 72},  {45, 73},   {36, 74},   {33, 75},   {46, 76},
    {35, 77},   {34, 78},   {39, 79},   {37, 80},  {40, 81},   {38, 82},   {144, 83},  {111, 84},
    {106, 85},  {109, 86},  {107, 87},  {108, 88}, {97, 89},   {98, 90},   {99, 91},   {100, 92},
    {101, 93},  {102, 94},  {103, 95},  {104, 96}, {105, 97},  {96, 98},   {110, 99},  {93, 101},
    {162, 224}, {160, 225}, {164, 226}, {91, 227}, {163, 228}, {161, 229}, {165, 230}, {92, 231},
}};

struct ShortKeyName {
    uint8_t virtualKey;
    std::string_view name;
};
constexpr std::array<ShortKeyName, 62> shortKeyNames{{
    {8, "Backspace"}, {9, "Tab"},      {12, "Clear"},    {13, "Enter"},    {16, "Shift"},
    {17, "Ctrl"},     {18, "Alt"},     {19, "Pause"},    {20, "CapsLock"}, {27, "Esc"},
    {32, "Space"},    {33, "PageUp"},  {34, "PageDown"}, {35, "End"},      {36, "Home"},
    {37, "Left"},     {38, "Up"},      {39, "Right"},    {40, "Down"},     {41, "Select"},
    {42, "Print"},    {43, "Exe"},     {44, "Snapshot"}, {45, "Ins"},      {46, "Del"},
    {47, "Help"},     {96, "Num0"},    {97, "Num1"},     {98, "Num2"},     {99, "Num3"},
    {100, "Num4"},    {101, "Num5"},   {102, "Num6"},    {103, "Num7"},    {104, "Num8"},
    {105, "Num9"},    {106, "Num*"},   {107, "Num+"},    {108, "Enter"},   {109, "Num-"},
    {110, "Num."},    {111, "Num/"},   {112, "F1"},      {113, "F2"},      {114, "F3"},
    {115, "F4"},      {116, "F5"},     {117, "F6"},      {118, "F7"},      {119, "F8"},
    {120, "F9"},      {121, "F10"},    {122, "F11"},     {123, "F12"},     {144, "Numlock"},
    {145, "Scrl"},    {160, "LShift"}, {161, "RShift"},  {162, "LCtrl"},   {163, "RCtrl"},
    {164, "LAlt"},    {165, "RAlt"},
}};

struct KeyPositionPair {
    uint8_t virtualKey;
    uint8_t position;
};
// Virtual key to the key position number of the keyboard layout.
constexpr std::array<KeyPositionPair, 113> keyPositionTable{{
    {8, 83},    {9, 19},    {13, 86},   {19, 118},  {20, 27},   {27, 21},   {32, 87},   {33, 104},
    {34, 105},  {35, 113},  {36, 112},  {37, 119},  {38, 117},  {39, 95},   {40, 103},  {44, 122},
    {45, 88},   {46, 96},   {48, 73},   {49, 17},   {50, 25},   {51, 33},   {52, 41},   {53, 40},
    {54, 48},   {55, 49},   {56, 57},   {57, 65},   {65, 20},   {66, 47},   {67, 38},   {68, 36},
    {69, 34},   {70, 44},   {71, 45},   {72, 53},   {73, 58},   {74, 52},   {75, 60},   {76, 68},
    {77, 54},   {78, 55},   {79, 66},   {80, 74},   {81, 18},   {82, 42},   {83, 28},   {84, 43},
    {85, 50},   {86, 46},   {87, 26},   {88, 30},   {89, 51},   {90, 22},   {91, 156},  {92, 156},
    {93, 154},  {96, 93},   {97, 100},  {98, 92},   {99, 108},  {100, 99},  {101, 91},  {102, 107},
    {103, 98},  {104, 90},  {105, 106}, {106, 110}, {107, 114}, {108, 116}, {109, 111}, {110, 109},
    {111, 94},  {112, 24},  {113, 32},  {114, 35},  {115, 37},  {116, 85},  {117, 61},  {118, 67},
    {119, 64},  {120, 80},  {121, 81},  {122, 97},  {123, 89},  {144, 102}, {145, 121}, {160, 131},
    {161, 134}, {162, 136}, {163, 142}, {164, 125}, {165, 127}, {172, 153}, {173, 143}, {174, 151},
    {175, 150}, {177, 148}, {178, 146}, {179, 145}, {181, 144}, {186, 76},  {187, 56},  {188, 62},
    {189, 72},  {190, 70},  {191, 79},  {192, 16},  {219, 75},  {220, 84},  {221, 59},  {222, 77},
    {251, 159},
}};

struct KeyPositionName {
    uint8_t position;
    std::string_view name;
};
constexpr std::array<KeyPositionName, 122> keyPositionNames{{
    {16, "~"},
    {17, "1"},
    {18, "Q"},
    {19, "TAB"},
    {20, "A"},
    {21, "ESC"},
    {22, "Z"},
    {23, "(MuHenkan)"},
    {24, "F1"},
    {25, "2"},
    {26, "W"},
    {27, "Caps Lock"},
    {28, "S"},
    {30, "X"},
    {32, "F2"},
    {33, "3"},
    {34, "E"},
    {35, "F3"},
    {36, "D"},
    {37, "F4"},
    {38, "C"},
    {39, "Hanguel(Korean)"},
    {40, "5"},
    {41, "4"},
    {42, "R"},
    {43, "T"},
    {44, "F"},
    {45, "G"},
    {46, "V"},
    {47, "B"},
    {48, "6"},
    {49, "7"},
    {50, "U"},
    {51, "Y"},
    {52, "J"},
    {53, "H"},
    {54, "M"},
    {55, "N"},
    {56, "="},
    {57, "8"},
    {58, "I"},
    {59, "]"},
    {60, "K"},
    {61, "F6"},
    {62, ","},
    {63, "`(Dos/v)"},
    {64, "F8"},
    {65, "9"},
    {66, "O"},
    {67, "F7"},
    {68, "L"},
    {69, "Henkan(Dos/v)"},
    {70, "."},
    {71, "Katakana(Dos/v)"},
    {72, "-"},
    {73, "0"},
    {74, "P"},
    {75, "["},
    {76, ";"},
    {77, "'"},
    {78, "$/}(102W)"},
    {79, "/"},
    {80, "F9"},
    {81, "F10"},
    {82, "V-(Dos/v)"},
    {83, "Backspace"},
    {84, "\\"},
    {85, "F5"},
    {86, "Enter"},
    {87, "Space Bar"},
    {88, "Insert"},
    {89, "F12"},
    {90, "Num 8"},
    {91, "Num 5"},
    {92, "Num 2"},
    {93, "Num 0"},
    {94, "Num /"},
    {95, "Right"},
    {96, "Delete"},
    {97, "F11"},
    {98, "Num 7"},
    {99, "Num 4"},
    {100, "Num 1"},
    {101, "NA"},
    {102, "Num Lock"},
    {103, "Down"},
    {104, "Pageup"},
    {105, "Pagedown"},
    {106, "Num 9"},
    {107, "Num 6"},
    {108, "Num 3"},
    {109, "Num del"},
    {110, "Num *"},
    {111, "Num -"},
    {112, "Home"},
    {113, "End"},
    {114, "Num +"},
    {115, "NA"},
    {116, "Num Enter"},
    {117, "Up"},
    {118, "Pause/Break"},
    {119, "Left"},
    {120, "NA"},
    {121, "Scroll Lock"},
    {122, "PrtScr"},
    {123, "NA"},
    {124, "NA"},
    {125, "Alt"},
    {127, "Right Alt"},
    {131, "Shift"},
    {134, "Right Shift"},
    {135, "Profile"},
    {136, "Ctrl"},
    {142, "Right Ctrl"},
    {143, "Mute"},
    {154, "Application"},
    {156, "Win"},
    {240, "Left Button"},
    {241, "Right Button"},
    {242, "Middle Button"},
    {244, "Left Windows"},
    {245, "Right Windows"},
}};

constexpr uint8_t kShift = 160;
constexpr uint8_t kCtrl = 162;
constexpr uint8_t kWin = 91;
constexpr uint8_t kAlt = 164;
constexpr uint8_t kNoKey = 0xFF;

// Letters a-z and the lower-case letters of Latin-1 (except the division sign and y with
// diaeresis, whose capital lies elsewhere) are shown in upper case.
char32_t upperCase(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 0x20;
    }
    return c;
}

std::string combinationLabel(const ButtonAssignment& button) {
    bool marked[4] = {};
    constexpr uint8_t kModifierOrder[4] = {kShift, kCtrl, kWin, kAlt};
    std::optional<uint8_t> key;
    for (int entry = 0; entry < 5; ++entry) {
        const uint8_t code = button.KeyData[entry * 3];
        if (code == 0) {
            continue;
        }
        const auto vk = KeyOfDeviceCode(code);
        if (!vk) {
            continue;
        }
        bool isModifier = false;
        for (int m = 0; m < 4; ++m) {
            if (*vk == kModifierOrder[m]) {
                marked[m] = true;
                isModifier = true;
            }
        }
        if (!isModifier) {
            key = vk;
        }
    }
    std::string label;
    const auto append = [&label](std::string_view part) {
        if (part.empty()) {
            return;
        }
        if (!label.empty()) {
            label += " + ";
        }
        label += part;
    };
    for (int m = 0; m < 4; ++m) {
        if (marked[m]) {
            append(LongNameOfKey(kModifierOrder[m]));
        }
    }
    if (key) {
        append(LongNameOfKey(*key));
    }
    return label;
}

// A combination of one key (or none) shows that key's long name, or its short label when
// the key has no position; an empty or unknown code shows nothing.
std::string singleEntryLabel(const ButtonAssignment& button, const KeyboardLayout& layout) {
    const uint8_t code = button.KeyData[0];
    if (code == 0 || code == kNoKey) {
        return {};
    }
    const auto vk = KeyOfDeviceCode(code);
    if (!vk) {
        return {};
    }
    const std::string_view name = LongNameOfKey(*vk);
    return name.empty() ? ShortKeyLabel(*vk, layout) : std::string(name);
}

} // namespace

std::optional<uint8_t> DeviceCodeOfKey(uint8_t virtualKey) {
    for (const auto& pair : keyCodeTable) {
        if (pair.virtualKey == virtualKey) {
            return pair.deviceCode;
        }
    }
    return std::nullopt;
}

std::optional<uint8_t> KeyOfDeviceCode(uint8_t deviceCode) {
    for (const auto& pair : keyCodeTable) {
        if (pair.deviceCode == deviceCode) {
            return pair.virtualKey;
        }
    }
    return std::nullopt;
}

uint8_t KeyPosition(uint8_t virtualKey) {
    for (const auto& pair : keyPositionTable) {
        if (pair.virtualKey == virtualKey) {
            return pair.position;
        }
    }
    return 0;
}

std::string_view LongKeyName(int position) {
    const auto low = static_cast<uint8_t>(position & 0xFF);
    for (const auto& entry : keyPositionNames) {
        if (entry.position == low) {
            return entry.name;
        }
    }
    return {};
}

std::string_view LongNameOfKey(uint8_t virtualKey) {
    return LongKeyName(KeyPosition(virtualKey));
}

std::string ShortKeyLabel(uint8_t virtualKey, const KeyboardLayout& layout) {
    for (const auto& entry : shortKeyNames) {
        if (entry.virtualKey == virtualKey) {
            return std::string(entry.name);
        }
    }
    const auto c = layout.unshiftedCharacter(virtualKey);
    if (!c || *c < 0x20) {
        return {};
    }
    std::string label;
    appendUtf8(label, upperCase(*c));
    return label;
}

std::string AssignmentKeyLabel(const ButtonAssignment& button, const KeyboardLayout& layout) {
    switch (button.ButtonFunc) {
    case functionCode(ButtonFunction::SingleKey): {
        const auto vk = KeyOfDeviceCode(button.KeyData[0]);
        return vk ? ShortKeyLabel(*vk, layout) : std::string("key");
    }
    case functionCode(ButtonFunction::KeyCombination):
        return button.KeyNumber / 2 >= 2 ? combinationLabel(button)
                                         : singleEntryLabel(button, layout);
    default:
        return {};
    }
}

} // namespace oblen
