#include "controls/SliderMath.h"

#include <algorithm>

namespace oblen::SliderMath {

int acceptedValue(int value, int min, int max) {
    return value < min || value > max ? min : value;
}

int thumbPosition(int value, int min, int max, int trackMin, int trackMax, int thumbLength) {
    if (max == min) {
        return trackMin;
    }
    const int v = acceptedValue(value, min, max);
    return trackMin + (trackMax - trackMin - thumbLength) * (v - min) / (max - min);
}

int valueAt(int p, int trackMin, int span, int step, int min, int max) {
    if (span <= 0) {
        return min;
    }
    int v = min + (p - trackMin) * (max - min) / span;
    // The sliders all start at 1, so "v - 1" steps lie before v: past half a step, round up.
    if (p - trackMin - step * (v - 1) > step / 2) {
        ++v;
    }
    return std::clamp(v, min, max);
}

} // namespace oblen::SliderMath
