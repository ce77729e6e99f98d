// The step buttons' rules on the steps and the selection, the limits, the balance check.
#include "config/macro/MacroSteps.h"
#include "tests/config/MacroStepValues.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

using test::delay;
using test::press;
using test::release;

MacroSteps stepsOf(const std::vector<MacroEvent>& list, int selected) {
    MacroSteps steps;
    for (const MacroEvent& step : list) {
        steps.insert(steps.count(), step);
    }
    steps.select(selected);
    return steps;
}

MacroSteps full(int count) {
    return stepsOf(std::vector<MacroEvent>(static_cast<std::size_t>(count), delay(1)), 0);
}

const MacroEvent a = press(4), b = press(5), c = release(5), d = release(4);

TEST(MacroSteps, LoadingSkipsEmptyStepsAndSelectsTheFirst) {
    MacroBlock events{};
    const uint8_t bytes[] = {0x84, 4, 0, 0, 0, 0, 0x06, 12, 0, 0, 0, 0, 0x04, 4, 0};
    std::copy(std::begin(bytes), std::end(bytes), events.begin());
    MacroSteps steps;
    steps.load(events);
    EXPECT_EQ(steps.steps(), (std::vector{a, delay(12), d}));
    EXPECT_EQ(steps.selected(), 0);
    EXPECT_EQ(steps.totalDelayMs(), 120);
    EXPECT_EQ(steps.events()[3], 0x06) << "packed from the first slot again";
    EXPECT_EQ(steps.events()[6], 0x04);
    steps.load(MacroBlock{});
    EXPECT_EQ(steps.selected(), MacroSteps::kNone);
}

TEST(MacroSteps, StepButtonsChangeTheStepsAndTheSelectionAsTheListShowsThem) {
    struct Case {
        const char* what;
        int selected;
        bool (MacroSteps::*action)();
        bool changed;
        std::vector<MacroEvent> after;
        int selectedAfter;
    };
    const Case cases[] = {
        {"delete", 1, &MacroSteps::deleteSelected, true, {a, c, d}, 1},
        {"delete the last", 3, &MacroSteps::deleteSelected, true, {a, b, c}, 2},
        {"delete with nothing selected", -1, &MacroSteps::deleteSelected, false, {a, b, c, d}, -1},
        {"up", 2, &MacroSteps::moveUp, true, {a, c, b, d}, 1},
        {"up from the top", 0, &MacroSteps::moveUp, false, {a, b, c, d}, 0},
        {"down", 1, &MacroSteps::moveDown, true, {a, c, b, d}, 2},
        {"down from the bottom", 3, &MacroSteps::moveDown, false, {a, b, c, d}, 3},
        {"cut", 0, &MacroSteps::cut, true, {b, c, d}, 0},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.what);
        MacroSteps steps = stepsOf({a, b, c, d}, x.selected);
        EXPECT_EQ((steps.*x.action)(), x.changed);
        EXPECT_EQ(steps.steps(), x.after);
        EXPECT_EQ(steps.selected(), x.selectedAfter);
    }
    MacroSteps last = stepsOf({a}, 0);
    last.deleteSelected();
    EXPECT_EQ(last.selected(), MacroSteps::kNone) << "the only step deleted";
}

TEST(MacroSteps, PasteInsertsTheHeldStepAfterTheSelectionBelowTheLimit) {
    MacroSteps steps = stepsOf({a, b, c, d}, 1);
    EXPECT_FALSE(steps.paste()) << "nothing held yet";
    steps.copy();
    steps.select(2);
    EXPECT_TRUE(steps.paste());
    EXPECT_EQ(steps.steps(), (std::vector{a, b, c, b, d}));
    EXPECT_EQ(steps.selected(), 2) << "the selection stays";
    steps.select(MacroSteps::kNone);
    EXPECT_TRUE(steps.paste());
    EXPECT_EQ(steps.steps().front(), b) << "with nothing selected, at the top";

    for (const auto& [count, pasted] : {std::pair{62, true}, std::pair{63, false}}) {
        MacroSteps limit = full(count);
        limit.copy();
        EXPECT_EQ(limit.paste(), pasted) << count;
        EXPECT_LE(limit.count(), 63) << count;
    }
}

TEST(MacroSteps, AMouseClickIsAPressAndReleaseAfterTheSelectionWithRoomForBoth) {
    MacroSteps steps = stepsOf({a, d}, 0);
    EXPECT_TRUE(steps.mouseClick(2));
    EXPECT_EQ(steps.steps(),
              (std::vector{a, MacroEvent::buttonPress(2), MacroEvent::buttonRelease(2), d}));
    EXPECT_EQ(steps.selected(), 2) << "the release";
    for (const auto& [button, bit] : {std::pair{1, 1}, std::pair{3, 4}}) {
        MacroSteps one;
        ASSERT_TRUE(one.mouseClick(button));
        EXPECT_EQ(one.steps(), (std::vector{MacroEvent::buttonPress(static_cast<uint8_t>(bit)),
                                            MacroEvent::buttonRelease(static_cast<uint8_t>(bit))}));
    }
    EXPECT_FALSE(steps.mouseClick(4)) << "no such menu entry";

    for (const auto& [count, clicked] : {std::pair{61, true}, std::pair{62, false}}) {
        MacroSteps limit = full(count);
        EXPECT_EQ(limit.mouseClick(1), clicked) << count;
        EXPECT_LE(limit.count(), 63) << count;
    }
}

TEST(MacroSteps, ADelayEditedInPlaceIsStoredInTensAsRecordedOnes) {
    struct Case {
        int ms;
        uint16_t units;
    };
    for (const Case& x : {Case{1234, 123}, Case{10, 1}, Case{5, 0}, Case{99999, 6553}}) {
        MacroSteps steps = stepsOf({a, delay(7), d}, 0);
        EXPECT_TRUE(steps.setDelay(1, x.ms)) << x.ms;
        EXPECT_EQ(steps.steps()[1], delay(x.units)) << x.ms;
    }
    MacroSteps steps = stepsOf({a, delay(7), d}, 0);
    EXPECT_FALSE(steps.setDelay(0, 500)) << "a key step has no delay";
    EXPECT_FALSE(steps.setDelay(3, 500)) << "no such step";
    EXPECT_EQ(steps.steps(), (std::vector{a, delay(7), d}));
}

TEST(MacroSteps, BalanceNeedsAReleaseOfTheSameCodeForEveryPress) {
    const MacroEvent left = MacroEvent::buttonPress(1), leftUp = MacroEvent::buttonRelease(1);
    struct Case {
        const char* what;
        std::vector<MacroEvent> steps;
        bool balanced;
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"nested keys with delays", {a, b, delay(3), c, d}, true},
        {"a click", {left, leftUp}, true},
        {"a key never released", {a, b, c}, false},
        {"released a different key", {a, c}, false},
        {"fewer releases than presses", {a, a, d}, false},
        {"a lone release", {d}, true},
        {"codes compare whatever the kind", {MacroEvent::buttonPress(4), d}, true},
    };
    for (const Case& x : cases) {
        EXPECT_EQ(stepsOf(x.steps, 0).balanced(), x.balanced) << x.what;
    }
}

} // namespace
} // namespace oblen
