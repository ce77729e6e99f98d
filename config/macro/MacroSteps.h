#pragma once

#include "settings/MacroDefinition.h"

#include <optional>
#include <vector>

namespace oblen {

// The steps of the macro being edited, the selected step and the step held by Copy or Cut, with
// the rules by which the editor's step buttons change them. The step list shows exactly these
// steps in this order, with the same selection. There are never more than 63 steps.
class MacroSteps {
  public:
    static constexpr int kNone = -1;
    static constexpr int kMaxSteps = kMacroMaxSteps;

    // The non-empty steps of a macro's events, the first one selected.
    void load(const MacroBlock& events);
    // No steps, nothing selected; the clipboard stays.
    void clear();

    int count() const { return static_cast<int>(m_steps.size()); }
    const std::vector<MacroEvent>& steps() const { return m_steps; }
    // The steps packed from the first slot, the rest zero, as a macro file stores them.
    MacroBlock events() const;

    int selected() const { return m_selected; }
    // kNone, or a step's index.
    void select(int index);

    // A new step at index (0 ... count), the steps from there moving down one place; nothing
    // when the macro is full.
    bool insert(int index, const MacroEvent& step);

    // The step buttons. Each gives true when the steps changed.
    // Removes the selected step; the one now in its place (or the last) is selected.
    bool deleteSelected();
    // Swaps the selected step with the one above or below; it stays selected.
    bool moveUp();
    bool moveDown();
    void copy();
    bool cut();
    // The held step after the selected one; the selection stays where it is.
    bool paste();
    bool holdsStep() const { return m_clipboard.has_value(); }
    // A press and release of mouse button 1 (left), 2 (right) or 3 (middle) after the selected
    // step; the release is selected. Nothing for another button or when fewer than two places
    // are left.
    bool mouseClick(int button);
    // A delay step's new length, in milliseconds; stored in tens, truncated, at most 65 530.
    bool setDelay(int index, int delayMs);

    // Every pressed key and mouse button is released: at least as many releases as presses,
    // and for each press a release of the same code (of any kind).
    bool balanced() const;
    // The sum of the delay steps, in milliseconds.
    int totalDelayMs() const;

  private:
    bool valid(int index) const { return index >= 0 && index < count(); }

    std::vector<MacroEvent> m_steps;
    int m_selected = kNone;
    std::optional<MacroEvent> m_clipboard;
};

} // namespace oblen
