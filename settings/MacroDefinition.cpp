#include "settings/MacroDefinition.h"

namespace oblen {

std::vector<MacroEvent> MacroDefinition::steps() const {
    std::vector<MacroEvent> list;
    for (int i = 0; i < kMacroMaxSteps; ++i) {
        const MacroEvent event = step(i);
        if (!event.isEmpty()) {
            list.push_back(event);
        }
    }
    return list;
}

MacroRepeat MacroDefinition::repeat() const {
    const int times = loopTime == 0 ? 1 : loopTime;
    switch (loopType) {
    case 0:
        return {times, false};
    case 1:
        return {times, true};
    default:
        return {1, false};
    }
}

} // namespace oblen
