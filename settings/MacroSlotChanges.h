#pragma once

#include "settings/MacroLibrary.h"
#include "settings/ProfileSet.h"

#include <utility>
#include <vector>

namespace oblen {

// What the mouse needs after the library's slots changed (a macro was deleted and the later
// ones moved down): the mouse knows a macro only by its slot, so every slot that now holds
// another macro is uploaded again, every slot left empty is cleared, and every button that
// plays a macro which moved or is gone is written again, so that it points at the new slot
// or, for a macro that is gone, plays nothing (it is written as no function).
struct MacroSlotChanges {
    std::vector<int> uploads;                 // in slot order
    std::vector<int> clears;                  // in slot order
    std::vector<std::pair<int, int>> buttons; // profile 0-4, button 0-8

    bool operator==(const MacroSlotChanges&) const = default;
};

MacroSlotChanges planMacroSlotChanges(const MacroLibrary::Slots& before,
                                      const MacroLibrary::Slots& after, const ProfileSet& profiles);

} // namespace oblen
