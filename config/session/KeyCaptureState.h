#pragma once

#include "keytap/KeyMessage.h"
#include "settings/ButtonAssignment.h"
#include "settings/KeyboardLayout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace oblen {

// The device key code that stands for no key.
inline constexpr uint8_t kNoKeyCode = 0xFF;

// A key or key combination as a button's assignment holds it.
struct CapturedKeys {
    // The device key code of a single key; kNoKeyCode for none.
    uint8_t keyCode = kNoKeyCode;
    // Keys in the combination, 0 to 5.
    int keyCount = 0;
    // A combination of two keys or more: for each key a press step (device key code, 5,
    // 0x80), the presses in order, then the releases (code, 5, 0) in reverse order. All zero
    // otherwise.
    KeyDataBlock sequence{};

    bool operator==(const CapturedKeys&) const = default;
};

enum class CaptureMode { SingleKey, Combination };

// The name a capturing window shows for a virtual key: the key's long name, where a key that
// types a character shows that character on the given layout (the long names are the legends
// of a US keyboard); the short label for a key without a long name.
std::string keyDisplayName(uint8_t virtualKey, const KeyboardLayout& layout);

// The rules by which a capturing window turns key messages into a key or combination.
//
// A single key is the key of the last message. A combination is built from five places, in
// the order left Shift, left Ctrl, left Windows key, left Alt and one other key (the
// right-hand modifiers are other keys); a press sets its place and rebuilds the shown text
// from the places held, a release clears its place and leaves the text as it is. Only one
// other key is held: a second one replaces the first, and the release of any other key
// clears that place.
//
// A message that repeats the one before (auto-repeat) changes nothing; nor does a key the
// mouse cannot store (no device key code), nor a release before the first press, which
// belongs to a key that went down before the window opened. The first press replaces what
// the window was opened with.
class KeyCaptureState {
  public:
    KeyCaptureState(CaptureMode mode, const KeyboardLayout& layout);

    // What the window is opened with: a single key when keyCount is below 2, else the presses
    // among the first five steps of the sequence.
    void start(const CapturedKeys& current);
    // True when the shown text may have changed.
    bool handle(KeyMessage message);

    // Whether a key has been taken since start().
    bool gotKey() const { return m_gotKey; }
    // Keys joined by " + ".
    const std::string& text() const { return m_text; }
    // The keys as the window last showed them; a combination's sequence is nested.
    CapturedKeys keys() const;

  private:
    static constexpr int kPlaces = 5;
    static constexpr int kOtherPlace = 4;

    static int placeOf(uint8_t virtualKey);
    uint8_t keyAt(int place) const;
    void hold(uint8_t virtualKey);
    std::string heldText() const;
    void rebuild();

    const CaptureMode m_mode;
    const KeyboardLayout& m_layout;
    CapturedKeys m_keys;
    std::array<bool, kPlaces> m_held{};
    std::array<bool, kPlaces> m_committed{};
    uint8_t m_otherKey = 0;
    bool m_gotKey = false;
    std::optional<KeyMessage> m_lastKey;
    std::string m_text;
};

} // namespace oblen
