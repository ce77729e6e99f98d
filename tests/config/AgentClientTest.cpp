// The typed requests to the agent: their numbers and parameters on the bus, the answers, and
// a wait that keeps the event loop running.
#include "AgentClient.h"
#include "DBusMessageSender.h"
#include "FakeAgentProcess.h"
#include "TempDir.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace oblen {
namespace {

class Client : public ::testing::Test {
  protected:
    test::TempDir m_dir;
    DBusMessageSender m_sender{DBusMessageSender::Waiting::EventLoop};
    AgentClient m_client{m_sender};
};

TEST_F(Client, EachRequestCarriesItsNumberAndParameters) {
    test::FakeAgentProcess agent(m_dir / "agent", m_dir.path(), "0");
    ASSERT_TRUE(agent.ready());
    EXPECT_TRUE(m_client.isRunning());
    EXPECT_EQ(m_client.writeAll(), AgentReply::Done);
    EXPECT_EQ(m_client.switchProfile(), AgentReply::Done);
    EXPECT_EQ(m_client.writeLighting(), AgentReply::Done);
    EXPECT_EQ(m_client.macroChanged(3), AgentReply::Done);
    EXPECT_EQ(m_client.macroChanged(14, AgentClient::MacroSlotChange::Clear), AgentReply::Done);
    EXPECT_EQ(m_client.buttonChanged(2, 7), AgentReply::Done);
    EXPECT_EQ(agent.messages(), (std::vector<std::string>{"1246 0 0", "1250 0 0", "1251 0 0",
                                                          "5396 3 0", "5396 14 1", "5398 2 7"}));
}

TEST_F(Client, OnlyTheDoneAnswerCountsAsWritten) {
    const std::pair<const char*, AgentReply> answers[] = {{"0", AgentReply::Done},
                                                          {"1", AgentReply::MouseNotWritten},
                                                          {"-1", AgentReply::MouseNotWritten},
                                                          {"die", AgentReply::NoAnswer}};
    for (const auto& [mode, reply] : answers) {
        SCOPED_TRACE(mode);
        test::TempDir log;
        test::FakeAgentProcess agent(log.path(), m_dir.path(), mode);
        ASSERT_TRUE(agent.ready());
        EXPECT_EQ(m_client.writeAll(), reply);
    }
}

TEST_F(Client, NoAgentNoRequest) {
    EXPECT_FALSE(m_client.isRunning());
    EXPECT_EQ(m_client.writeAll(), AgentReply::NotRunning);
}

TEST_F(Client, TheEventLoopRunsWhileARequestWaits) {
    test::FakeAgentProcess agent(m_dir / "agent", m_dir.path(), "slow");
    ASSERT_TRUE(agent.ready());
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(50);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(m_client.writeAll(), AgentReply::Done);
    EXPECT_GE(clock.elapsed(), 300) << "the request waited for the answer";
    // A blocked loop runs no timer at all while it waits; a loaded machine may run fewer than six.
    EXPECT_GE(ticks, 2) << "and timers ran meanwhile";
}

} // namespace
} // namespace oblen
