#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace oblen {

// One macro step: kind in bits 0-6 of byte 0 with bit 7 set for a press, and a 16-bit
// little-endian value in bytes 1 and 2.
struct MacroEvent {
    std::array<uint8_t, 3> bytes{};

    enum class Kind : uint8_t { MouseButton = 1, Key = 4, Delay = 6 };

    static constexpr uint8_t kPressed = 0x80;
    static constexpr int kMsPerDelayUnit = 10;
    static constexpr uint16_t kMaxDelayUnits = 6553; // 65 530 ms

    static MacroEvent keyPress(uint8_t deviceCode) { return {{0x84, deviceCode, 0}}; }
    static MacroEvent keyRelease(uint8_t deviceCode) { return {{0x04, deviceCode, 0}}; }
    // Button bit: 1 left, 2 right, 4 middle.
    static MacroEvent buttonPress(uint8_t bit) { return {{0x81, bit, 0}}; }
    static MacroEvent buttonRelease(uint8_t bit) { return {{0x01, bit, 0}}; }
    static MacroEvent delayUnits(uint16_t units) {
        return {{0x06, static_cast<uint8_t>(units & 0xFF), static_cast<uint8_t>(units >> 8)}};
    }
    // A delay as the editor records it: truncated to 10 ms, capped at 65 535 ms; nothing for
    // delays below 10 ms.
    static std::optional<MacroEvent> delayMs(int64_t milliseconds);

    uint8_t kind() const { return bytes[0] & 0x7F; }
    bool pressed() const { return (bytes[0] & kPressed) != 0; }
    uint16_t value() const { return static_cast<uint16_t>(bytes[1] | bytes[2] << 8); }
    bool isEmpty() const { return bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0; }
    // Kinds 2 and 3 are read as mouse-button steps too.
    bool isMouseButton() const { return kind() >= 1 && kind() <= 3; }
    bool isKey() const { return kind() == static_cast<uint8_t>(Kind::Key); }
    bool isDelay() const { return kind() == static_cast<uint8_t>(Kind::Delay); }
    // A delay step's length.
    int delayLengthMs() const { return value() * kMsPerDelayUnit; }

    bool operator==(const MacroEvent&) const = default;
};

} // namespace oblen
