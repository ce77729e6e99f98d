#include "config/macro/MacroRecorder.h"

#include "settings/KeyTables.h"

namespace oblen {
namespace {

enum class KeyAction { Press, Release, None };

KeyAction actionOf(uint8_t flags) {
    switch (flags) {
    case 0:
    case kKeyExtended:
        return KeyAction::Press;
    case kKeyReleased:
    case kKeyReleased | kKeyExtended:
        return KeyAction::Release;
    default:
        return KeyAction::None;
    }
}

} // namespace

void MacroRecorder::start(Mode mode, const Delays& delays, MacroSteps& steps) {
    m_recording = true;
    m_mode = mode;
    m_delays = delays;
    m_lastTick.reset();
    // A key pressed again after the last recording is a new press, not a repeat.
    m_lastKey.reset();
    m_down.clear();
    if (mode == Mode::Replace) {
        steps.clear();
    }
}

bool MacroRecorder::handle(KeyMessage message, KeyClock::time_point at, MacroSteps& steps) {
    if (!m_recording || message == m_lastKey) {
        return false;
    }
    const KeyAction action = actionOf(message.flags);
    const auto code = DeviceCodeOfKey(message.virtualKey);
    const bool wentDownBefore =
        action == KeyAction::Release && !m_down.contains(message.virtualKey);
    if (action == KeyAction::None || !code || wentDownBefore ||
        steps.count() >= MacroSteps::kMaxSteps) {
        return false;
    }
    if (const auto delayMs = delayBefore(at)) {
        const auto delay = MacroEvent::delayMs(*delayMs);
        if (delay && steps.count() + 2 <= MacroSteps::kMaxSteps) {
            place(*delay, steps);
        }
    }
    if (action == KeyAction::Press) {
        place(MacroEvent::keyPress(*code), steps);
        m_down.insert(message.virtualKey);
    } else {
        place(MacroEvent::keyRelease(*code), steps);
        m_down.erase(message.virtualKey);
    }
    m_lastTick = at;
    m_lastKey = message;
    return true;
}

// The delay before the key taken at the given time; nothing when none is recorded.
std::optional<int64_t> MacroRecorder::delayBefore(KeyClock::time_point at) {
    using std::chrono::milliseconds;
    switch (m_delays.delayType) {
    case 0:
        // The first key counts from itself: no delay before it.
        return m_lastTick ? std::chrono::floor<milliseconds>(at - *m_lastTick).count() : 0;
    case 1:
        return m_lastTick ? std::optional<int64_t>(m_delays.fixedDelayMs) : std::nullopt;
    default:
        return std::nullopt;
    }
}

void MacroRecorder::place(const MacroEvent& step, MacroSteps& steps) const {
    const int index = m_mode == Mode::Replace ? steps.count() : steps.selected() + 1;
    if (steps.insert(index, step)) {
        steps.select(index);
    }
}

} // namespace oblen
