// The check boxes and fields: their state from a loaded macro, their click rules, the limits.
#include "config/macro/MacroOptions.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

using Box = MacroOptions::Box;

struct Boxes {
    bool delays, fixed, loopCount, loopMode;
    bool operator==(const Boxes&) const = default;
};

Boxes boxesOf(const MacroOptions& options) {
    return {options.checked(Box::Delays), options.checked(Box::FixedDelay),
            options.checked(Box::LoopCount), options.checked(Box::LoopMode)};
}

TEST(MacroOptions, LoadingSetsTheBoxesAndTheRepeatCountFromTheFile) {
    struct Case {
        int loopType, loopTime, delayType;
        Boxes boxes;
        const char* loopCount;
    };
    const Case cases[] = {
        {0, 7, 0, {true, false, true, false}, "7"},
        {0, 0, 1, {true, true, true, false}, "1"}, // the agent's read-back writes 0
        {1, 7, 2, {false, false, false, true}, "1"},
        {2, 7, 2, {false, false, false, false}, "1"},
    };
    for (const Case& c : cases) {
        MacroDefinition macro;
        std::tie(macro.loopType, macro.loopTime, macro.delayType) =
            std::tie(c.loopType, c.loopTime, c.delayType);
        MacroOptions options;
        options.load(macro);
        EXPECT_EQ(boxesOf(options), c.boxes) << c.loopType << c.delayType;
        EXPECT_EQ(options.loopCountText(), c.loopCount) << c.loopType;
        EXPECT_EQ(options.delayType(), c.delayType);
        MacroDefinition written;
        options.applyTo(written);
        EXPECT_EQ(written.loopType, c.loopType) << "written back as read";
        EXPECT_EQ(written.delayType, c.delayType);
    }

    // Types the editor does not know leave the boxes as they were.
    MacroOptions options;
    MacroDefinition first;
    first.loopType = 0;
    first.loopTime = 9;
    first.delayType = 1;
    options.load(first);
    MacroDefinition odd;
    odd.loopType = 7;
    odd.delayType = 5;
    options.load(odd);
    EXPECT_EQ(boxesOf(options), (Boxes{true, true, true, false}));
    EXPECT_EQ(options.loopCountText(), "9");
}

TEST(MacroOptions, EachBoxClickTogglesItAndTheOthersFollow) {
    struct Case {
        Boxes before;
        Box clicked;
        Boxes after;
        int delayType;
    };
    const Case cases[] = {
        {{false, false, false, false}, Box::Delays, {true, false, false, false}, 0},
        {{true, true, false, false}, Box::Delays, {false, false, false, false}, 2},
        {{false, false, false, false}, Box::FixedDelay, {true, true, false, false}, 1},
        {{true, true, false, false}, Box::FixedDelay, {true, false, false, false}, 0},
        {{false, false, false, true}, Box::LoopCount, {false, false, true, false}, 2},
        {{false, false, true, false}, Box::LoopMode, {false, false, false, true}, 2},
    };
    for (const Case& c : cases) {
        MacroOptions options;
        if (c.before.delays) {
            options.click(Box::Delays);
        }
        if (c.before.fixed) {
            options.click(Box::FixedDelay);
        }
        if (c.before.loopCount) {
            options.click(Box::LoopCount);
        }
        if (c.before.loopMode) {
            options.click(Box::LoopMode);
        }
        ASSERT_EQ(boxesOf(options), c.before);
        options.click(c.clicked);
        EXPECT_EQ(boxesOf(options), c.after) << static_cast<int>(c.clicked);
        EXPECT_EQ(options.delayType(), c.delayType) << static_cast<int>(c.clicked);
    }
}

TEST(MacroOptions, TheLoopCountFieldGoesBackToOneWhenItsBoxIsCleared) {
    MacroOptions options;
    options.click(Box::LoopCount);
    options.setLoopCountText("12");
    EXPECT_EQ(options.loopType(), 0);
    EXPECT_EQ(options.loopTime(), 12);
    options.click(Box::LoopMode);
    EXPECT_EQ(options.loopType(), 1);
    EXPECT_EQ(options.loopCountText(), "12") << "only its own box resets it";
    options.click(Box::LoopCount);
    options.click(Box::LoopCount);
    EXPECT_EQ(options.loopCountText(), "1");
    EXPECT_EQ(options.loopType(), 2);
}

TEST(MacroOptions, NumbersOfTheFields) {
    struct Case {
        const char* text;
        int loopTime;
        bool limited;
        const char* afterLimit;
        int fixedDelayMs;
    };
    const Case cases[] = {
        {"300", 255, true, "255", 300}, {"255", 255, false, "255", 255}, {"5", 5, false, "5", 10},
        {"", 0, false, "", 10},         {"999", 255, true, "255", 999},
    };
    for (const Case& c : cases) {
        MacroOptions options;
        options.setLoopCountText(c.text);
        options.setFixedDelayText(c.text);
        EXPECT_EQ(options.loopTime(), c.loopTime) << c.text << ": the mouse takes one byte";
        EXPECT_EQ(options.fixedDelayMs(), c.fixedDelayMs) << c.text << ": at least 10";
        EXPECT_EQ(options.limitLoopCount(), c.limited) << c.text;
        EXPECT_EQ(options.loopCountText(), c.afterLimit) << c.text;
    }
}

} // namespace
} // namespace oblen
