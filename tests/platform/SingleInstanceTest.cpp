#include "platform/SingleInstance.h"
#include "tests/support/TempDir.h"
#include "tests/support/TunesimProcess.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace oblen {
namespace {

TEST(SingleInstance, OneHolderAtATimeAndNoStaleLock) {
    test::TempDir dir;
    test::PrivateRuntime runtime(dir / "run");
    {
        SingleInstance first(SingleInstance::kAgentName);
        ASSERT_TRUE(first.acquired());
        EXPECT_FALSE(SingleInstance(SingleInstance::kAgentName).acquired());
        EXPECT_TRUE(SingleInstance(SingleInstance::kConfigName).acquired()) << "names are separate";
    }
    EXPECT_TRUE(SingleInstance(SingleInstance::kAgentName).acquired());

    // A holder that is killed leaves nothing behind.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        SingleInstance held(SingleInstance::kAgentName);
        const char byte = held.acquired() ? 1 : 0;
        (void)::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    EXPECT_FALSE(SingleInstance(SingleInstance::kAgentName).acquired());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(SingleInstance(SingleInstance::kAgentName).acquired());
}

} // namespace
} // namespace oblen
