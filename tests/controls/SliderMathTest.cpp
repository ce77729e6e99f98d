#include "controls/SliderMath.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

using namespace SliderMath;

TEST(SliderMath, ClickOnTheBar) {
    // Range 1-10 on a bar 100 pixels long: step 100 / 9 = 11.
    const auto click = [](int x) { return valueAt(x, 0, 100, 100 / 9, 1, 10); };
    EXPECT_EQ(click(4), 1);
    EXPECT_EQ(click(6), 2);
    EXPECT_EQ(click(100), 10);
    EXPECT_EQ(click(0), 1);
    EXPECT_EQ(click(-30), 1) << "left of the bar: the minimum";
    EXPECT_EQ(click(500), 10) << "right of it: the maximum";
}

TEST(SliderMath, ReleasedThumb) {
    // A 300-pixel track, a 20-pixel thumb, range 1-92: span 280, step 300 / 91 = 3.
    const auto released = [](int left) { return valueAt(left, 0, 280, 300 / 91, 1, 92); };
    EXPECT_EQ(released(0), 1) << "left end: min";
    EXPECT_EQ(released(280), 92) << "right end: max";
    for (int v = 1; v <= 92; ++v) {
        const int left = thumbPosition(v, 1, 92, 0, 300, 20);
        EXPECT_GE(left, 0);
        EXPECT_LE(left + 20, 300);
    }
}

TEST(SliderMath, ValuesOutsideTheRangeShowTheMinimum) {
    EXPECT_EQ(acceptedValue(0, 1, 92), 1);
    EXPECT_EQ(acceptedValue(93, 1, 92), 1);
    EXPECT_EQ(acceptedValue(50, 1, 92), 50);
    EXPECT_EQ(thumbPosition(0, 1, 92, 0, 300, 20), 0);
    EXPECT_EQ(thumbPosition(92, 1, 92, 0, 300, 20), 280);
    EXPECT_EQ(thumbPosition(4, 1, 4, 10, 110, 20), 90);
    EXPECT_EQ(thumbPosition(2, 1, 4, 10, 110, 20), 36) << "integer division: 10 + 80 * 1 / 3";
}

} // namespace
} // namespace oblen
