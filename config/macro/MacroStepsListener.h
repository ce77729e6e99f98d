#pragma once

namespace oblen {

// Told of each change to a MacroSteps as it happens, so that a list of the steps follows them
// step by step instead of being filled again.
class MacroStepsListener {
  public:
    // Reset: every step may have changed. Insert and Remove: the step at the index. SwapDown:
    // the step at the index and the one below it trade places.
    enum class Change { Reset, Insert, Remove, SwapDown };

    virtual ~MacroStepsListener() = default;

    // Before and after the steps change as said.
    virtual void changing(Change change, int index) = 0;
    virtual void changed(Change change, int index) = 0;
    // The step at the index was replaced by another.
    virtual void stepChanged(int index) = 0;
    // After every change that may move the selection; index is the selected step or kNone.
    virtual void selectionChanged(int index) = 0;
};

} // namespace oblen
