#pragma once

#include <cstdint>

namespace oblen {

// The two per-mode lighting values of one lighting mode (modes 0-6).
struct LedModeState {
    int32_t Extra = 0;
    int32_t Level = 0;

    bool operator==(const LedModeState&) const = default;
};

} // namespace oblen
