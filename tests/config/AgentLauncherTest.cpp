// Starting the agent: at once when it does not run, once more half a second later if it has
// still not come up, and never a third time.
#include "config/session/AgentLauncher.h"
#include "tests/support/FakeAgent.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

class Launcher : public ::testing::Test {
  protected:
    AgentClient m_client;
    std::vector<qint64> m_launchesMs;
    QElapsedTimer m_clock;
};

TEST_F(Launcher, AnAgentThatNeverComesUpIsStartedTwiceHalfASecondApart) {
    m_clock.start();
    AgentLauncher launcher(m_client, [this] { m_launchesMs.push_back(m_clock.elapsed()); });
    launcher.start();
    QTest::qWait(1200);
    ASSERT_EQ(m_launchesMs.size(), 2u);
    EXPECT_LT(m_launchesMs[0], 100);
    EXPECT_GE(m_launchesMs[1], 500);
}

TEST_F(Launcher, AnAgentThatComesUpIsStartedOnce) {
    std::unique_ptr<test::FakeAgent> agent;
    AgentLauncher launcher(m_client, [&] {
        m_launchesMs.push_back(0);
        agent = std::make_unique<test::FakeAgent>();
    });
    launcher.start();
    QTest::qWait(800);
    EXPECT_EQ(m_launchesMs.size(), 1u);
}

TEST_F(Launcher, ARunningAgentIsNotStarted) {
    test::FakeAgent agent;
    ASSERT_TRUE(agent.ready());
    AgentLauncher launcher(m_client, [this] { m_launchesMs.push_back(0); });
    launcher.start();
    QTest::qWait(800);
    EXPECT_TRUE(m_launchesMs.empty());
}

} // namespace
} // namespace oblen
