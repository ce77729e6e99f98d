#pragma once

#include <cstdint>

namespace oblen {

// One DPI stage; the field order and width are also the byte layout of the
// "DPIStageValue" block in the profile files.
struct DpiStage {
    int32_t Enabled = 0;
    int32_t ValueX = 0;
    int32_t ValueY = 0;
    int32_t Locked = 0;

    bool operator==(const DpiStage&) const = default;
};

// Dots per inch of a DPI code: (c + 1) * 100 up to code 61, (c - 30) * 200 from 62 on. Wide
// enough for any code a damaged file may hold.
constexpr int64_t dpiOfCode(int64_t code) {
    return code <= 61 ? (code + 1) * 100 : (code - 30) * 200;
}

inline constexpr int32_t kLowestDpiCode = 1;
inline constexpr int32_t kHighestDpiCode = 92;

// The code whose DPI lies nearest the given number; between two, the lower.
constexpr int32_t dpiCodeNearest(int64_t dpi) {
    int32_t nearest = kLowestDpiCode;
    for (int32_t code = kLowestDpiCode + 1; code <= kHighestDpiCode; ++code) {
        const int64_t distance = dpiOfCode(code) - dpi;
        const int64_t best = dpiOfCode(nearest) - dpi;
        if ((distance < 0 ? -distance : distance) < (best < 0 ? -best : best)) {
            nearest = code;
        }
    }
    return nearest;
}

} // namespace oblen
