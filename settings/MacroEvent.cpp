#include "settings/MacroEvent.h"

#include <algorithm>

namespace oblen {

std::optional<MacroEvent> MacroEvent::delayMs(int64_t milliseconds) {
    const int64_t truncated = milliseconds - milliseconds % kMsPerDelayUnit;
    if (truncated <= 0) {
        return std::nullopt;
    }
    const int64_t capped = std::min<int64_t>(truncated, 65535);
    return delayUnits(static_cast<uint16_t>(capped / kMsPerDelayUnit));
}

} // namespace oblen
