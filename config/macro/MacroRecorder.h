#pragma once

#include "config/macro/MacroSteps.h"
#include "keytap/KeyMessage.h"

#include <optional>
#include <set>

namespace oblen {

// Turns the key messages of a recording into macro steps: a press or release step for each
// key, and before it a delay step with the time since the key before (measured, or the fixed
// delay), as the delay type says.
//
// Auto-repeat (a message equal to the one before) is left out, and so is a key the mouse
// cannot store and the release of a key that was already down when the recording started. A
// delay is stored in tens of milliseconds, truncated, and at most 65 530 ms; a delay under
// 10 ms is none. At 63 steps nothing more is recorded; with one place left the key takes it
// and its delay is left out, so that no key's press or release is lost for a pause.
class MacroRecorder {
  public:
    // Replace: the steps start empty and each new one is appended. Insert: the steps stay and
    // each new one goes in after the selected one, in order.
    enum class Mode { Replace, Insert };
    struct Delays {
        int delayType = 2; // 0 measured, 1 fixed, 2 none
        int fixedDelayMs = 10;
    };

    void start(Mode mode, const Delays& delays, MacroSteps& steps);
    void stop() { m_recording = false; }
    bool recording() const { return m_recording; }

    // A key message and the time its key was taken; true when steps were added.
    bool handle(KeyMessage message, KeyClock::time_point at, MacroSteps& steps);

  private:
    std::optional<int64_t> delayBefore(KeyClock::time_point at);
    void place(const MacroEvent& step, MacroSteps& steps) const;

    bool m_recording = false;
    Mode m_mode = Mode::Replace;
    Delays m_delays;
    std::optional<KeyClock::time_point> m_lastTick;
    std::optional<KeyMessage> m_lastKey;
    std::set<uint8_t> m_down; // keys pressed since the start and not released
};

} // namespace oblen
