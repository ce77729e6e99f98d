#include "device/ProtocolCodec.h"

#include "settings/ButtonFunction.h"
#include "settings/KeyTables.h"

#include <algorithm>

namespace oblen {

const std::array<uint8_t, 61> dpiRegisterTable{
    4,   6,   9,   11,  13,  15,  18,  20,  22,  24,  27,  29,  31,  33,  36,  38,
    40,  43,  45,  47,  49,  52,  54,  56,  58,  61,  63,  65,  67,  70,  72,  74,
    77,  79,  81,  83,  86,  88,  90,  92,  95,  97,  99,  102, 104, 106, 108, 111,
    113, 115, 117, 120, 122, 124, 127, 129, 131, 133, 135, 138, 140};

// Function codes by number, as most have no name of their own. The order matters: reverse
// lookups take the first matching row.
const std::array<ButtonCodeRow, 50> buttonCodeTable{{
    {1, 0x81, 0, 0, 0},           {2, 0x82, 0, 0, 0},         {3, 0x83, 0, 0, 0},
    {4, 0x85, 0, 0, 0},           {5, 0x84, 0, 0, 0},         {47, 0x88, 0, 0, 0},
    {49, 0x89, 0, 0, 0},          {48, 0x8A, 0, 0, 0},        {52, 0x8B, 0, 0, 0},
    {53, 0x8C, 0, 0, 0},          {17, 0x8F, 0x01, 0x1B, 0},  {18, 0x8F, 0x01, 0x06, 0},
    {19, 0x8F, 0x01, 0x19, 0},    {20, 0x8F, 0x01, 0x04, 0},  {21, 0x8F, 0x01, 0x09, 0},
    {22, 0x8F, 0x01, 0x11, 0},    {23, 0x8F, 0x01, 0x13, 0},  {24, 0x8F, 0x01, 0x16, 0},
    {25, 0x8F, 0x04, 0x2B, 0},    {26, 0x8F, 0x04, 0x3D, 0},  {27, 0x8F, 0x08, 0x08, 0},
    {28, 0x8F, 0x08, 0x15, 0},    {29, 0x8F, 0x08, 0x07, 0},  {30, 0x8F, 0x08, 0x0F, 0},
    {31, 0x8E, 0x01, 0xFF, 31},   {32, 0x8E, 0x01, 0xFF, 32}, {33, 0x8E, 0x01, 0xFF, 33},
    {34, 0x8E, 0x01, 0xFF, 34},   {35, 0x8E, 0x01, 0xFF, 35}, {36, 0x8E, 0x01, 0xFF, 36},
    {37, 0x8E, 0x01, 0xFF, 37},   {38, 0x8E, 0x01, 0xFF, 38}, {40, 0x8E, 0x01, 0xB7, 0},
    {39, 0x8E, 0x01, 0xCD, 0},    {41, 0x8E, 0x01, 0xB6, 0},  {42, 0x8E, 0x01, 0xB5, 0},
    {43, 0x8E, 0x01, 0xE9, 0},    {44, 0x8E, 0x01, 0xEA, 0},  {45, 0x8E, 0x01, 0xE2, 0},
    {46, 0x8E, 0x01, 0x83, 0x01}, {6, 0x90, 0, 0, 0},         {100, 0x91, 0, 0, 0},
    {12, 0x99, 0, 0, 0},          {16, 0x00, 0, 0, 0},        {13, 0x30, 0, 0, 0},
    {50, 0x97, 0, 0, 0},          {51, 0x98, 0, 0, 0},        {14, 0x8D, 0, 0, 0},
    {7, 0x8F, 0, 0, 0},           {54, 0x9B, 0x04, 0, 0},
}};

namespace {

constexpr std::array<uint8_t, 4> kNoFunction{0, 0, 0, 0};
constexpr uint8_t kKeyChord = 0x8F;
constexpr uint8_t kConsumerOrHost = 0x8E;
constexpr uint8_t kOldFireKey = 0x92;

// Lighting by mode: effect, variant and the highest level the mouse takes.
struct LightingMode {
    uint8_t effect;
    uint8_t variant;
    uint32_t maxLevel; // 0: the level is always 0
};
constexpr std::array<LightingMode, 8> kLightingModes{{
    {1, 4, 9},
    {1, 8, 9},
    {1, 2, 0},
    {2, 0, 9},
    {6, 0, 9},
    {7, 0, 8},
    {1, 16, 8},
    {0, 0, 0},
}};
constexpr int kNoEffectMode = 7;

// The left-hand modifiers as virtual keys with their bit in a key chord, in the order in
// which a read-back presses them.
struct Modifier {
    uint8_t virtualKey;
    uint8_t bit;
};
constexpr std::array<Modifier, 4> kModifiers{
    {{0x5B, 0x08}, {0xA4, 0x04}, {0xA0, 0x02}, {0xA2, 0x01}}};

uint8_t fireSpeedCode(uint8_t target) {
    switch (target) {
    case 0xF0:
        return 0x81;
    case 0xF1:
        return 0x82;
    case 0xF2:
        return 0x84;
    default:
        return target;
    }
}

uint8_t fireTarget(uint8_t speedCode) {
    switch (speedCode) {
    case 0x81:
        return 0xF0;
    case 0x82:
        return 0xF1;
    case 0x84:
        return 0xF2;
    default:
        return speedCode;
    }
}

std::array<uint8_t, 4> encodeKeyCombination(const ButtonAssignment& button) {
    unsigned modifierSum = 0;
    uint8_t key = 0;
    for (int entry = 0; entry < 10; ++entry) {
        const uint8_t code = button.KeyData[entry * 3];
        if (code == 0) {
            continue;
        }
        const auto vk = KeyOfDeviceCode(code);
        const auto modifier = std::find_if(kModifiers.begin(), kModifiers.end(),
                                           [&](const Modifier& m) { return vk == m.virtualKey; });
        if (modifier != kModifiers.end()) {
            modifierSum += modifier->bit;
        } else {
            key = code;
        }
    }
    // Each modifier is pressed and released, so it was counted twice.
    return {kKeyChord, static_cast<uint8_t>(modifierSum / 2), key, 0};
}

void decodeKeyCombination(uint8_t modifiers, uint8_t key, ButtonAssignment& button) {
    button.KeyData.fill(0);
    int entry = 0;
    const auto put = [&](uint8_t code, bool press) {
        button.KeyData[entry * 3] = code;
        button.KeyData[entry * 3 + 1] = 5;
        button.KeyData[entry * 3 + 2] = press ? 0x80 : 0;
        ++entry;
    };
    for (const auto& m : kModifiers) {
        if (modifiers & m.bit) {
            put(DeviceCodeOfKey(m.virtualKey).value_or(0), true);
        }
    }
    put(key, true);
    put(key, false);
    for (auto m = kModifiers.rbegin(); m != kModifiers.rend(); ++m) {
        if (modifiers & m->bit) {
            put(DeviceCodeOfKey(m->virtualKey).value_or(0), false);
        }
    }
    // The entry count goes with the entries, so that the combination is labelled in full.
    button.KeyNumber = static_cast<uint8_t>(entry);
}

const ButtonCodeRow* rowOfFunction(uint8_t function) {
    for (const auto& row : buttonCodeTable) {
        if (row.function == function) {
            return &row;
        }
    }
    return nullptr;
}

template <typename Match> std::optional<uint8_t> firstRowWhere(Match&& match) {
    for (const auto& row : buttonCodeTable) {
        if (match(row)) {
            return row.function;
        }
    }
    return std::nullopt;
}

} // namespace

std::array<uint8_t, 2> encodeDpiIndex(int32_t index) {
    const int32_t clamped = std::clamp<int32_t>(index, 1, 92);
    if (clamped <= 61) {
        return {dpiRegisterTable[clamped - 1], 0};
    }
    return {dpiRegisterTable[clamped - 31 - 1], 1};
}

std::optional<int32_t> decodeDpiIndex(uint8_t reg, uint8_t range) {
    for (int i = 1; i <= 61; ++i) {
        if (dpiRegisterTable[i - 1] == reg) {
            return range == 1 ? i + 31 : i;
        }
    }
    return std::nullopt;
}

std::array<uint8_t, 5> encodeDpiStage(const DpiStage& stage) {
    const auto x = encodeDpiIndex(stage.ValueX);
    const auto y = encodeDpiIndex(stage.ValueY);
    return {static_cast<uint8_t>(stage.Enabled & 0xFF), x[0], x[1], y[0], y[1]};
}

void decodeDpiBlock(std::span<const uint8_t> bytes, ProfileRecord& record) {
    if (bytes.size() < 32) {
        return;
    }
    record.DPI = bytes[0];
    for (int s = 0; s < 5; ++s) {
        DpiStage& stage = record.DPIStageValue[s];
        stage.Enabled = bytes[2 + 6 * s];
        // The mouse's Y bytes are not read: X and Y come back equal.
        if (const auto index = decodeDpiIndex(bytes[3 + 6 * s], bytes[4 + 6 * s])) {
            stage.ValueX = *index;
            stage.ValueY = *index;
        }
    }
}

LightingBytes encodeLighting(const ProfileRecord& record) {
    const int32_t mode = record.LedMode1;
    // A mode outside 0-7 is sent as the mode without an effect.
    const int m = (mode >= 0 && mode <= 7) ? mode : kNoEffectMode;
    const LightingMode& form = kLightingModes[m];
    const auto colour = static_cast<uint32_t>(record.LedColor[m]);
    LightingBytes out;
    out.main[0] = static_cast<uint8_t>(colour);
    out.main[1] = static_cast<uint8_t>(colour >> 8);
    out.main[2] = static_cast<uint8_t>(colour >> 16);
    out.main[3] = form.effect;
    if (form.maxLevel > 0 && m < kLedModeStateCount) {
        const auto level = static_cast<uint32_t>(record.LEDSTATE_INFO[m].Level);
        out.main[4] = static_cast<uint8_t>(std::min(level, form.maxLevel));
    }
    out.main[5] = form.variant;
    // Mode 7 has no per-mode entry; its extra byte carries LedState1, which is what a
    // read-back stores the extra byte into.
    out.extra = m < kLedModeStateCount ? static_cast<uint8_t>(record.LEDSTATE_INFO[m].Extra)
                                       : static_cast<uint8_t>(record.LedState1);
    return out;
}

int decodeLightingMode(uint8_t effect, uint8_t variant) {
    switch (effect) {
    case 0:
        return 7;
    case 6:
        return 4;
    case 7:
        return 5;
    case 2:
        return variant == 0 ? 3 : 0;
    case 1:
        switch (variant) {
        case 4:
            return 0;
        case 8:
            return 1;
        case 2:
            return 2;
        case 16:
            return 6;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

void decodeLighting(std::span<const uint8_t> bytes, ProfileRecord& record) {
    if (bytes.size() < 7) {
        return;
    }
    const int m = decodeLightingMode(bytes[3], bytes[5]);
    record.LedMode1 = m;
    record.LedColor[m] = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
    record.FlashState1 = bytes[4];
    record.LedState1 = bytes[6];
}

std::array<uint8_t, 4> encodeButton(const ButtonAssignment& button,
                                    const std::optional<MacroSlotInfo>& macro) {
    switch (button.ButtonFunc) {
    case functionCode(ButtonFunction::Macro): {
        if (!macro) {
            return kNoFunction;
        }
        const auto count = static_cast<uint16_t>(macro->repeat.count);
        return std::array<uint8_t, 4>{
            0x91, static_cast<uint8_t>(macro->slot | (macro->repeat.repeatFlag ? 0x80 : 0)),
            static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)};
    }
    case functionCode(ButtonFunction::SingleKey):
        return std::array<uint8_t, 4>{0x90, 0, button.KeyData[0], 0};
    case functionCode(ButtonFunction::KeyCombination):
        return encodeKeyCombination(button);
    case functionCode(ButtonFunction::FireKey):
        if (button.KeyData[0] == 0) {
            return std::array<uint8_t, 4>{0x99, 0x81, 3, 0};
        }
        return std::array<uint8_t, 4>{0x99, fireSpeedCode(button.KeyData[0]), button.LoopNumber,
                                      static_cast<uint8_t>(button.KeyNumber / 10)};
    default:
        if (const ButtonCodeRow* row = rowOfFunction(button.ButtonFunc)) {
            return std::array<uint8_t, 4>{row->t, row->a, row->b, row->c};
        }
        return kNoFunction;
    }
}

void decodeButton(std::span<const uint8_t, 4> bytes, ButtonAssignment& button) {
    const uint8_t t = bytes[0], a = bytes[1], b = bytes[2], c = bytes[3];
    if (button.ButtonFunc == functionCode(ButtonFunction::Macro) && t == kNoFunction[0]) {
        return;
    }
    if (t == kConsumerOrHost) {
        const auto function = b == 0xFF ? firstRowWhere([&](auto& row) { return row.c == c; })
                                        : firstRowWhere([&](auto& row) { return row.b == b; });
        button.ButtonFunc = function.value_or(button.ButtonFunc);
        return;
    }
    if (t == kKeyChord) {
        if (const auto chord = firstRowWhere([&](auto& row) {
                return row.t == kKeyChord &&
                       inFunctionRange(row.function, ButtonFunction::BasicFirst,
                                       ButtonFunction::LockWorkstation) &&
                       row.a == a && row.b == b;
            })) {
            button.ButtonFunc = *chord;
            return;
        }
    }
    const auto function = t == kKeyChord
                              ? std::optional<uint8_t>(functionCode(ButtonFunction::KeyCombination))
                              : firstRowWhere([&](auto& row) { return row.t == t; });
    if (function) {
        button.ButtonFunc = *function;
        switch (*function) {
        case functionCode(ButtonFunction::SingleKey):
            button.KeyData[0] = b;
            break;
        case functionCode(ButtonFunction::FireKey):
            button.KeyData[0] = fireTarget(a);
            button.LoopNumber = b;
            button.KeyNumber = static_cast<uint8_t>(c * 10);
            break;
        case functionCode(ButtonFunction::KeyCombination):
            decodeKeyCombination(a, b, button);
            break;
        default:
            break;
        }
    }
    if (t == kOldFireKey) {
        button.ButtonFunc = functionCode(ButtonFunction::FireKey);
        button.KeyData[0] = 0xF0;
        button.LoopNumber = 3;
        button.KeyNumber = 10;
    }
}

InputEvent decodeInputReport(std::span<const uint8_t> report) {
    if (report.size() < 3) {
        return {};
    }
    if (report[0] == 0x08) {
        switch (report[1]) {
        case 0x02:
            return {InputEvent::Kind::DpiStage, report[2]};
        case 0x01:
            return {InputEvent::Kind::Profile, report[2]};
        case 0x06:
            return {InputEvent::Kind::PollingRate, report[2]};
        case 0x09:
            if (report.size() < 6) {
                return {};
            }
            return {InputEvent::Kind::LightingMode, decodeLightingMode(report[3], report[5])};
        default:
            break;
        }
    }
    if (report[1] == 0xFF) {
        return {InputEvent::Kind::HostFunction, report[2]};
    }
    return {};
}

uint16_t findDeviceId(std::span<const DeviceState> devices) {
    for (auto it = devices.rbegin(); it != devices.rend(); ++it) {
        if ((it->usagePage & 0xFFFF) == kVendorUsagePage) {
            return static_cast<uint16_t>(it->deviceId & 0xFFFF);
        }
    }
    return 0;
}

int countSlotEvents(std::span<const uint8_t> slot) {
    int count = 0;
    for (; count < 63 && (count + 1) * 3 <= static_cast<int>(slot.size()); ++count) {
        const uint8_t e0 = slot[count * 3], e1 = slot[count * 3 + 1], e2 = slot[count * 3 + 2];
        const bool zero = e0 == 0 && e1 == 0 && e2 == 0;
        const bool ffff = e0 == 0xFF && e1 == 0xFF && (e2 == 0xFF || e2 == 0);
        if (zero || ffff) {
            break;
        }
    }
    return count;
}

} // namespace oblen
