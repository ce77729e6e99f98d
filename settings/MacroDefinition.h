#pragma once

#include "settings/MacroEvent.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace oblen {

inline constexpr int kMacroMaxSteps = 63;
inline constexpr std::size_t kMacroBlockSize = kMacroMaxSteps * 3;

using MacroBlock = std::array<uint8_t, kMacroBlockSize>;

// How the mouse is told to play a button's macro.
struct MacroRepeat {
    int count = 1;
    bool repeatFlag = false; // 0x80 in the macro number sent

    bool operator==(const MacroRepeat&) const = default;
};

// A named macro: up to 63 steps packed from the first slot, and its playback settings.
struct MacroDefinition {
    std::string name;
    MacroBlock events{};
    int32_t count = 0;
    int32_t loopType = 2;  // 0 repeat loopTime times, 1 the same with the repeat flag, 2 once
    int32_t loopTime = 1;  // repeat count for loop types 0 and 1; 0 reads as 1
    int32_t delayType = 2; // 0 measured delays, 1 fixed delays, 2 no delays

    MacroEvent step(int index) const {
        return {{events[index * 3], events[index * 3 + 1], events[index * 3 + 2]}};
    }
    void setStep(int index, const MacroEvent& event) {
        std::copy(event.bytes.begin(), event.bytes.end(), events.begin() + index * 3);
    }
    // The non-empty steps, as the editor lists them.
    std::vector<MacroEvent> steps() const;

    // Loop types 0 and 1 repeat loopTime times (1 when 0), type 1 with the repeat flag; any
    // other type plays once.
    MacroRepeat repeat() const;

    bool operator==(const MacroDefinition&) const = default;
};

} // namespace oblen
