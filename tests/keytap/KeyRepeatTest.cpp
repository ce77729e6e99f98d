#include "keytap/KeyRepeat.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

using namespace std::chrono_literals;
using Clock = KeyRepeat::Clock;

const Clock::time_point t0{};
const KeyMessage kA{65, 0}, kAUp{65, 0x80}, kB{66, 0}, kShift{160, 0}, kShiftUp{160, 0x80};

KeyRepeat repeatAt(RepeatRate rate) {
    KeyRepeat repeat;
    repeat.setRate(rate);
    return repeat;
}

TEST(KeyRepeat, AHeldKeyRepeatsItsPressAfterTheDelayThenEveryInterval) {
    KeyRepeat repeat = repeatAt({500ms, 30ms});
    repeat.sent(kA, KeyRepeats::Yes, t0);
    EXPECT_FALSE(repeat.take(t0 + 499ms));
    EXPECT_EQ(repeat.take(t0 + 500ms), kA);
    EXPECT_FALSE(repeat.take(t0 + 520ms));
    EXPECT_EQ(repeat.take(t0 + 530ms), kA);
    EXPECT_EQ(repeat.due(), t0 + 560ms);
}

TEST(KeyRepeat, AnyLaterEventEndsTheRepeat) {
    // Otherwise a repeat would follow another message and read as a new press.
    struct Case {
        const char* name;
        KeyMessage next;
        KeyRepeats repeats;
    };
    const Case cases[] = {
        {"its own release", kAUp, KeyRepeats::Yes},
        {"a modifier pressed that does not repeat", kShift, KeyRepeats::No},
        {"another key released", kShiftUp, KeyRepeats::Yes},
    };
    for (const auto& c : cases) {
        KeyRepeat repeat = repeatAt({100ms, 30ms});
        repeat.sent(kA, KeyRepeats::Yes, t0);
        ASSERT_EQ(repeat.take(t0 + 100ms), kA) << c.name;
        repeat.sent(c.next, c.repeats, t0 + 110ms);
        EXPECT_FALSE(repeat.due()) << c.name;
        EXPECT_FALSE(repeat.take(t0 + 1s)) << c.name;
    }
}

TEST(KeyRepeat, TheNewestPressRepeatsInsteadOfTheOneBefore) {
    KeyRepeat repeat = repeatAt({100ms, 30ms});
    repeat.sent(kA, KeyRepeats::Yes, t0);
    repeat.sent(kB, KeyRepeats::Yes, t0 + 50ms);
    EXPECT_FALSE(repeat.take(t0 + 120ms)) << "the delay starts again with the new press";
    EXPECT_EQ(repeat.take(t0 + 150ms), kB);
}

TEST(KeyRepeat, NothingRepeatsWhenSwitchedOffOrStopped) {
    KeyRepeat off = repeatAt({100ms, 30ms});
    off.setRate(std::nullopt);
    off.sent(kA, KeyRepeats::Yes, t0);
    EXPECT_FALSE(off.take(t0 + 1s));

    KeyRepeat stopped = repeatAt({100ms, 30ms});
    stopped.sent(kA, KeyRepeats::Yes, t0);
    stopped.stop();
    EXPECT_FALSE(stopped.take(t0 + 1s));
}

TEST(KeyRepeat, AZeroIntervalStillWaitsBetweenRepeats) {
    KeyRepeat repeat = repeatAt({0ms, 0ms});
    repeat.sent(kA, KeyRepeats::Yes, t0);
    EXPECT_EQ(repeat.take(t0), kA);
    EXPECT_FALSE(repeat.take(t0)) << "no second repeat in the same instant";
}

} // namespace
} // namespace oblen
