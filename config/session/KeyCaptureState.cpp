#include "config/session/KeyCaptureState.h"

#include "settings/KeyTables.h"

#include <vector>

namespace oblen {
namespace {

// The virtual keys of the four modifier places, in the order of the places.
constexpr std::array<uint8_t, 4> kModifierKeys{160, 162, 91, 164};
constexpr uint8_t kStepKind = 5;
constexpr uint8_t kStepPressed = 0x80;
constexpr int kOpeningSteps = 5;

} // namespace

std::string keyDisplayName(uint8_t virtualKey, const KeyboardLayout& layout) {
    const std::string_view longName = LongNameOfKey(virtualKey);
    if (longName.size() == 1) {
        if (std::string legend = ShortKeyLabel(virtualKey, layout); !legend.empty()) {
            return legend;
        }
    }
    return longName.empty() ? ShortKeyLabel(virtualKey, layout) : std::string(longName);
}

KeyCaptureState::KeyCaptureState(CaptureMode mode, const KeyboardLayout& layout)
    : m_mode(mode), m_layout(layout) {}

int KeyCaptureState::placeOf(uint8_t virtualKey) {
    for (int place = 0; place < kOtherPlace; ++place) {
        if (kModifierKeys[place] == virtualKey) {
            return place;
        }
    }
    return kOtherPlace;
}

void KeyCaptureState::hold(uint8_t virtualKey) {
    const int place = placeOf(virtualKey);
    m_held[place] = true;
    if (place == kOtherPlace) {
        m_otherKey = virtualKey;
    }
}

void KeyCaptureState::start(const CapturedKeys& current) {
    m_keys = current;
    m_held = {};
    m_otherKey = 0;
    m_gotKey = false;
    m_lastKey.reset();
    m_text.clear();
    if (current.keyCount < 2) {
        if (const auto key = KeyOfDeviceCode(current.keyCode)) {
            m_text = keyDisplayName(*key, m_layout);
        }
    } else {
        for (int step = 0; step < kOpeningSteps; ++step) {
            if (const auto key = KeyOfDeviceCode(current.sequence[3 * step])) {
                hold(*key);
            }
        }
        // Only the text: the keys stay as given until a key is taken.
        m_text = heldText();
    }
    m_committed = m_held;
}

bool KeyCaptureState::handle(KeyMessage message) {
    const auto code = DeviceCodeOfKey(message.virtualKey);
    if (!code || message == m_lastKey || (!m_gotKey && !message.isPress())) {
        return false;
    }
    if (!m_gotKey) {
        m_held = {};
        m_committed = {};
        m_keys.keyCount = 0;
        m_keys.sequence = {};
        m_gotKey = true;
    }
    m_lastKey = message;
    if (m_mode == CaptureMode::SingleKey) {
        m_keys.keyCode = *code;
        m_keys.keyCount = 1;
        m_text = keyDisplayName(message.virtualKey, m_layout);
        return true;
    }
    if (!message.isPress()) {
        m_held[placeOf(message.virtualKey)] = false;
        return false;
    }
    hold(message.virtualKey);
    rebuild();
    return true;
}

uint8_t KeyCaptureState::keyAt(int place) const {
    return place == kOtherPlace ? m_otherKey : kModifierKeys[place];
}

std::string KeyCaptureState::heldText() const {
    std::string text;
    for (int place = 0; place < kPlaces; ++place) {
        if (m_held[place]) {
            text += (text.empty() ? "" : " + ") + keyDisplayName(keyAt(place), m_layout);
        }
    }
    return text;
}

void KeyCaptureState::rebuild() {
    m_text = heldText();
    m_keys.keyCount = 0;
    m_keys.sequence = {};
    for (int place = 0; place < kPlaces; ++place) {
        if (m_held[place]) {
            // Every place sets the key, not only the other key: a lone modifier is a single
            // key of its own.
            m_keys.keyCode = DeviceCodeOfKey(keyAt(place)).value_or(kNoKeyCode);
            ++m_keys.keyCount;
        }
    }
    m_committed = m_held;
}

CapturedKeys KeyCaptureState::keys() const {
    CapturedKeys keys = m_keys;
    if (m_mode != CaptureMode::Combination || !m_gotKey || keys.keyCount < 2) {
        return keys;
    }
    // Nested: the presses in the order of the places, then the releases in reverse.
    std::vector<uint8_t> codes;
    for (int place = 0; place < kPlaces; ++place) {
        if (m_committed[place]) {
            codes.push_back(DeviceCodeOfKey(keyAt(place)).value_or(kNoKeyCode));
        }
    }
    const auto count = static_cast<int>(codes.size());
    for (int i = 0; i < count; ++i) {
        const int release = 2 * count - 1 - i;
        keys.sequence[3 * i] = codes[i];
        keys.sequence[3 * i + 1] = kStepKind;
        keys.sequence[3 * i + 2] = kStepPressed;
        keys.sequence[3 * release] = codes[i];
        keys.sequence[3 * release + 1] = kStepKind;
        keys.sequence[3 * release + 2] = 0;
    }
    return keys;
}

} // namespace oblen
