#include "settings/MacroSlotChanges.h"

#include "settings/ButtonFunction.h"

#include <algorithm>

namespace oblen {

MacroSlotChanges planMacroSlotChanges(const MacroLibrary::Slots& before,
                                      const MacroLibrary::Slots& after,
                                      const ProfileSet& profiles) {
    MacroSlotChanges changes;
    std::vector<std::string> changed; // the macros whose slot changed, to another or to none
    const std::size_t slots = std::max(before.size(), after.size());
    for (std::size_t slot = 0; slot < slots; ++slot) {
        const std::string& was = slot < before.size() ? before[slot] : std::string();
        const std::string& now = slot < after.size() ? after[slot] : std::string();
        if (was == now) {
            continue;
        }
        if (now.empty()) {
            changes.clears.push_back(static_cast<int>(slot));
        } else {
            changes.uploads.push_back(static_cast<int>(slot));
            changed.push_back(now);
        }
        if (!was.empty() && std::find(after.begin(), after.end(), was) == after.end()) {
            changed.push_back(was);
        }
    }
    for (int k = 0; k < kProfileCount; ++k) {
        for (int b = 0; b < kButtonCount; ++b) {
            const ButtonAssignment& button = profiles.profiles[k].buttons[b];
            if (button.ButtonFunc == functionCode(ButtonFunction::Macro) &&
                std::find(changed.begin(), changed.end(), button.MacroName) != changed.end()) {
                changes.buttons.emplace_back(k, b);
            }
        }
    }
    return changes;
}

} // namespace oblen
