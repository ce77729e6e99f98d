#pragma once

#include "settings/MacroDefinition.h"

#include <array>
#include <string>

namespace oblen {

// The editor's four check boxes and two number fields, with the rules that keep them and the
// delay type in step: how delays are recorded (measured, fixed or none) and how the mouse
// plays the macro (a number of times, repeated while held, or once).
class MacroOptions {
  public:
    enum class Box { Delays, FixedDelay, LoopCount, LoopMode };
    static constexpr int kMaxLoopCount = 255;
    static constexpr int kMinFixedDelayMs = 10;

    // Delay type, loop type and repeat count from a macro as loaded. A loop type outside 0-2
    // leaves the loop boxes and field as they are; so does a delay type outside 0-2 with the
    // delay boxes. The fixed delay is the editor's own and stays.
    void load(const MacroDefinition& macro);
    // A new macro: every box off, no delays, repeat count 1.
    void reset();

    bool checked(Box box) const { return m_checked[static_cast<std::size_t>(box)]; }
    // A click on a box: it toggles, then the others follow.
    void click(Box box);
    static bool isDelayBox(Box box) { return box == Box::Delays || box == Box::FixedDelay; }

    // 0 measured, 1 fixed, 2 none.
    int delayType() const { return m_delayType; }
    // 1 while the loop-mode box is on, else 0 while the loop-count box is on, else 2.
    int loopType() const;

    // The fields' texts, as typed.
    const std::string& loopCountText() const { return m_loopCount; }
    void setLoopCountText(std::string text) { m_loopCount = std::move(text); }
    const std::string& fixedDelayText() const { return m_fixedDelay; }
    void setFixedDelayText(std::string text) { m_fixedDelay = std::move(text); }
    // A key was released in the loop-count field: above 255 it becomes 255. True when the text
    // changed.
    bool limitLoopCount();
    // The loop-count field's number, at most 255; 0 when it holds none.
    int loopTime() const;
    // The fixed delay to record: the field's number, at least 10 ms.
    int fixedDelayMs() const;

    // Loop type, repeat count and delay type into the macro that is written.
    void applyTo(MacroDefinition& macro) const;

  private:
    void set(Box box, bool on) { m_checked[static_cast<std::size_t>(box)] = on; }

    std::array<bool, 4> m_checked{};
    int m_delayType = 2;
    std::string m_loopCount{"1"};
    std::string m_fixedDelay = "10";
};

} // namespace oblen
