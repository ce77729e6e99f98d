// Recording: key messages at given times become steps, as the recording's delay type says.
#include "config/macro/MacroRecorder.h"
#include "tests/config/MacroStepValues.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

using std::chrono::milliseconds;
using Mode = MacroRecorder::Mode;

constexpr uint8_t kA = 65, kB = 66, kShift = 160;
constexpr uint8_t kCodeA = 4, kCodeB = 5, kCodeShift = 225;
constexpr uint8_t kPrintScreenKey = 44; // a key the mouse has no code for

using test::delay;
using test::press;
using test::release;

// A recording fed by a test: each key at a time the test gives, from a start of its own.
class Recording : public ::testing::Test {
  protected:
    void start(Mode mode, int delayType, int fixedDelayMs = 10) {
        m_recorder.start(mode, {delayType, fixedDelayMs}, m_steps);
    }
    bool key(uint8_t virtualKey, uint8_t flags, int atMs) {
        return m_recorder.handle({virtualKey, flags}, m_start + milliseconds(atMs), m_steps);
    }
    bool down(uint8_t virtualKey, int atMs) { return key(virtualKey, 0, atMs); }
    bool up(uint8_t virtualKey, int atMs) { return key(virtualKey, kKeyReleased, atMs); }
    // Steps of one pressed and released key, to fill the macro with.
    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            m_steps.insert(m_steps.count(), i % 2 == 0 ? press(kCodeB) : release(kCodeB));
        }
    }

    const KeyClock::time_point m_start = KeyClock::now();
    MacroRecorder m_recorder;
    MacroSteps m_steps;
};

TEST_F(Recording, AHeldKeyIsOnePressAndOneRelease) {
    start(Mode::Replace, 2);
    EXPECT_TRUE(down(kA, 0));
    for (int repeat = 1; repeat <= 5; ++repeat) {
        EXPECT_FALSE(down(kA, 500 + 30 * repeat)) << "auto-repeat " << repeat;
    }
    EXPECT_TRUE(up(kA, 800));
    EXPECT_EQ(m_steps.steps(), (std::vector{press(kCodeA), release(kCodeA)}));
    EXPECT_EQ(m_steps.selected(), 1) << "the last step recorded";
}

TEST_F(Recording, DelaysAreMeasuredFixedOrNoneAndNeverBeforeTheFirstKey) {
    struct Case {
        const char* what;
        int delayType;
        int fixedDelayMs;
        int pauseMs;
        std::vector<MacroEvent> steps;
    };
    const Case cases[] = {
        {"measured, truncated to tens", 0, 10, 1234, {press(kCodeA), delay(123), release(kCodeA)}},
        {"measured, under 10 ms is none", 0, 10, 9, {press(kCodeA), release(kCodeA)}},
        {"measured, at most 65 530 ms",
         0,
         10,
         70000,
         {press(kCodeA), delay(6553), release(kCodeA)}},
        {"fixed, whatever the pause", 1, 10, 1234, {press(kCodeA), delay(1), release(kCodeA)}},
        {"fixed, truncated to tens", 1, 257, 3, {press(kCodeA), delay(25), release(kCodeA)}},
        {"none", 2, 10, 1234, {press(kCodeA), release(kCodeA)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(Mode::Replace, c.delayType, c.fixedDelayMs);
        down(kA, 5000); // long after the start: still no delay before it
        up(kA, 5000 + c.pauseMs);
        EXPECT_EQ(m_steps.steps(), c.steps);
    }
}

TEST_F(Recording, InsertModePlacesTheNewStepsInOrderAfterTheSelectedOne) {
    const std::vector<MacroEvent> four{press(kCodeShift), press(kCodeA), release(kCodeA),
                                       release(kCodeShift)};
    for (const MacroEvent& step : four) {
        m_steps.insert(m_steps.count(), step);
    }
    m_steps.select(1);
    start(Mode::Insert, 0);
    down(kB, 0);
    up(kB, 100);
    EXPECT_EQ(m_steps.steps(),
              (std::vector{press(kCodeShift), press(kCodeA), press(kCodeB), delay(10),
                           release(kCodeB), release(kCodeA), release(kCodeShift)}));
    EXPECT_EQ(m_steps.selected(), 4) << "the last step recorded";

    start(Mode::Replace, 2);
    EXPECT_EQ(m_steps.count(), 0) << "Start begins a new step list";
}

TEST_F(Recording, SixtyThreeStepsAtMostAndTheLastPlaceGoesToTheKeyNotItsDelay) {
    struct Case {
        const char* what;
        int delayType;
        int before;
        std::vector<MacroEvent> added;
    };
    const Case cases[] = {
        {"no delays, two places left", 2, 61, {press(kCodeA), release(kCodeA)}},
        {"no delays, one place left", 2, 62, {press(kCodeA)}},
        {"delays, three places left", 0, 60, {press(kCodeA), delay(5), release(kCodeA)}},
        {"delays, the release's delay finds one place", 0, 61, {press(kCodeA), release(kCodeA)}},
        {"full", 0, 63, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_steps.clear();
        fill(c.before);
        m_steps.select(m_steps.count() - 1);
        start(Mode::Insert, c.delayType);
        down(kA, 0);
        up(kA, 50);
        const std::vector<MacroEvent> added(m_steps.steps().begin() + c.before,
                                            m_steps.steps().end());
        EXPECT_EQ(added, c.added);
    }
}

TEST_F(Recording, KeysThatCannotBeStoredOrWereDownBeforeTheStartAreLeftOut) {
    start(Mode::Replace, 0);
    EXPECT_FALSE(up(kShift, 0)) << "held when Start was clicked";
    EXPECT_FALSE(down(kPrintScreenKey, 10)) << "no device code";
    EXPECT_FALSE(key(kA, 0x40, 20)) << "not a press or release";
    EXPECT_TRUE(down(kA, 100));
    EXPECT_FALSE(up(kPrintScreenKey, 150));
    EXPECT_TRUE(up(kA, 200));
    EXPECT_EQ(m_steps.steps(), (std::vector{press(kCodeA), delay(10), release(kCodeA)}))
        << "the time between the two recorded keys, nothing between them";

    // Extended flags are presses and releases too.
    EXPECT_TRUE(key(kB, kKeyExtended, 300));
    EXPECT_TRUE(key(kB, kKeyReleased | kKeyExtended, 300));
}

TEST_F(Recording, AKeyLastPressedInTheRecordingBeforeIsANewPressInTheNext) {
    start(Mode::Replace, 2);
    down(kA, 0);
    m_recorder.stop();
    EXPECT_FALSE(up(kA, 10)) << "nothing is recorded after Stop";
    start(Mode::Replace, 2);
    EXPECT_TRUE(down(kA, 20));
    EXPECT_EQ(m_steps.steps(), std::vector{press(kCodeA)});
}

} // namespace
} // namespace oblen
