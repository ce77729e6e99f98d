#pragma once

namespace oblen::SliderMath {

// The arithmetic of the picture sliders, along the slider's own axis.

// Where the thumb's leading edge sits for a value: trackMin + (trackMax - trackMin - thumb)
// * (value - min) / (max - min); a value outside the range shows the minimum.
int thumbPosition(int value, int min, int max, int trackMin, int trackMax, int thumbLength);

// The value for a position p measured from trackMin over span pixels: the proportional value,
// rounded up when the position lies more than half a step past it, limited to the range.
// step is (trackMax - trackMin) / (max - min) for the thumb, the bar's length / (max - min)
// for a click on the bar.
int valueAt(int p, int trackMin, int span, int step, int min, int max);

// A value the slider shows and stores: outside the range it is the minimum.
int acceptedValue(int value, int min, int max);

} // namespace oblen::SliderMath
