// The configuration program's client of the agent against a fake agent on the test's own bus:
// the answers, requests made without waiting, one after the other, and what the agent reports,
// in the files' numbering.
#include "config/session/AgentClient.h"
#include "platform/BusNames.h"
#include "tests/support/FakeAgent.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>

namespace oblen {
namespace {

using test::waitUntil;
using Strings = std::vector<std::string>;

class Client : public ::testing::Test {
  protected:
    void startAgent(const std::string& answer) {
        // Qt passes the client's signals on only once the event loop has run: the agent's
        // arrival on the bus, and so its signals, would be missed before.
        QCoreApplication::processEvents();
        QSignalSpy told(&m_client, &AgentClient::connectedChanged);
        m_agent = std::make_unique<test::FakeAgent>(answer);
        ASSERT_TRUE(m_agent->ready());
        // A round trip on the client's connection: its subscriptions are in place after it.
        ASSERT_TRUE(m_client.isRunning());
        // An agent that appears is asked at once whether a mouse is connected.
        ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    }
    // Makes the calls and waits for their outcome.
    std::optional<AgentReply> requestAndWait(std::vector<AgentCall> calls) {
        std::optional<AgentReply> reply;
        m_client.request(std::move(calls), [&](AgentReply r) { reply = r; });
        waitUntil([&] { return reply.has_value(); });
        return reply;
    }

    AgentClient m_client;
    std::unique_ptr<test::FakeAgent> m_agent;
};

TEST_F(Client, EachAnswerIsToldAndABatchStopsAtTheFirstThatIsNotDone) {
    // How each error reads as a reply is the bus layer's; the client passes it on.
    const std::pair<const char*, AgentReply> answers[] = {
        {"done", AgentReply::Done},
        {"NoMouse", AgentReply::NoMouse},
        {"MouseNotWritten", AgentReply::MouseNotWritten},
    };
    for (const auto& [answer, reply] : answers) {
        SCOPED_TRACE(answer);
        m_agent.reset();
        startAgent(answer);
        EXPECT_EQ(requestAndWait({AgentCalls::uploadMacro(1), AgentCalls::writeButton(0, 4)}),
                  reply);
        EXPECT_EQ(m_agent->calls(), reply == AgentReply::Done
                                        ? (Strings{"UploadMacro 1", "WriteButton 1 5"})
                                        : Strings{"UploadMacro 1"});
        EXPECT_FALSE(m_client.busy());
    }
}

TEST_F(Client, AnAgentThatLeavesTheBusWithoutAnsweringGivesNoAnswer) {
    startAgent("never");
    std::optional<AgentReply> reply;
    m_client.request({AgentCalls::writeAll(), AgentCalls::writeLighting()},
                     [&](AgentReply r) { reply = r; });
    ASSERT_TRUE(waitUntil([&] { return m_agent->calls().size() == 1; }));
    EXPECT_TRUE(m_client.busy()) << "the call waits for its answer";
    m_agent->leave();
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply, AgentReply::NoAnswer);
    EXPECT_FALSE(m_client.busy());
    EXPECT_EQ(m_agent->calls(), Strings{"WriteAll"}) << "nothing more is asked of it";
}

TEST_F(Client, NoAgentNoRequest) {
    EXPECT_FALSE(m_client.isRunning());
    EXPECT_EQ(requestAndWait({AgentCalls::writeAll()}), AgentReply::NotRunning);
    EXPECT_FALSE(m_client.busy());
}

TEST_F(Client, ARequestReturnsAtOnceAndItsAnswerComesWhileTheEventLoopRuns) {
    startAgent("slow");
    QSignalSpy busy(&m_client, &AgentClient::busyChanged);
    QSignalSpy idle(&m_client, &AgentClient::idle);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(50);
    std::optional<AgentReply> reply;
    QElapsedTimer clock;
    clock.start();
    m_client.request({AgentCalls::writeAll()}, [&](AgentReply r) {
        reply = r;
        EXPECT_FALSE(m_client.busy()) << "input is taken again before the outcome is told";
        EXPECT_EQ(idle.size(), 0) << "idle comes after the outcome";
    });
    EXPECT_LT(clock.elapsed(), 250) << "the request did not wait for the answer";
    EXPECT_TRUE(m_client.busy());
    EXPECT_FALSE(reply.has_value());
    ASSERT_EQ(busy.size(), 1);
    EXPECT_TRUE(busy.front().front().toBool());

    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply, AgentReply::Done);
    // The fake answers 300 ms after the call, on a timer that may fire a little early.
    EXPECT_GE(clock.elapsed(), 250) << "the answer came when the agent gave it";
    EXPECT_GE(ticks, 2) << "timers ran meanwhile";
    ASSERT_EQ(busy.size(), 2);
    EXPECT_FALSE(busy.back().front().toBool());
    EXPECT_EQ(idle.size(), 1);
}

TEST_F(Client, ARequestMadeWhileAnotherRunsIsMadeAfterItsAnswerAndBusyHoldsThroughBoth) {
    startAgent("slow");
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::time_point> arrivals;
    m_agent->setProbe([&](const std::string&) {
        std::lock_guard lock(mutex);
        arrivals.push_back(std::chrono::steady_clock::now());
    });
    QSignalSpy busy(&m_client, &AgentClient::busyChanged);
    QSignalSpy idle(&m_client, &AgentClient::idle);
    Strings told;
    m_client.request({AgentCalls::writeAll()}, [&](AgentReply) { told.push_back("first"); });
    m_client.request({AgentCalls::writeLighting()}, [&](AgentReply) { told.push_back("second"); });
    ASSERT_TRUE(waitUntil([&] { return told.size() == 2; }));
    EXPECT_EQ(told, (Strings{"first", "second"}));
    EXPECT_EQ(m_agent->calls(), (Strings{"WriteAll", "WriteLighting"}));
    std::lock_guard lock(mutex);
    ASSERT_EQ(arrivals.size(), 2u);
    const auto apart =
        std::chrono::duration_cast<std::chrono::milliseconds>(arrivals[1] - arrivals[0]);
    EXPECT_GE(apart.count(), 250) << "the second call waited for the first one's answer";
    EXPECT_EQ(busy.size(), 2) << "busy once, idle once";
    EXPECT_EQ(idle.size(), 1);
}

struct ReportCase {
    const char* name;
    std::function<void(test::FakeAgentService&)> report;
    const char* signal; // of the client's
    int value;          // what it carries, in the files' numbering
};

const ReportCase kReports[] = {
    {"profile", [](auto& a) { emit a.ProfileChangedOnMouse(3); },
     SIGNAL(profileChangedOnMouse(int)), 2},
    {"DPI stage", [](auto& a) { emit a.DpiStageChangedOnMouse(5); },
     SIGNAL(dpiStageChangedOnMouse(int)), 4},
    {"1000 Hz", [](auto& a) { emit a.PollingRateChangedOnMouse(1000); },
     SIGNAL(pollingRateChangedOnMouse(int)), 1},
    {"500 Hz", [](auto& a) { emit a.PollingRateChangedOnMouse(500); },
     SIGNAL(pollingRateChangedOnMouse(int)), 2},
    {"250 Hz", [](auto& a) { emit a.PollingRateChangedOnMouse(250); },
     SIGNAL(pollingRateChangedOnMouse(int)), 4},
    {"125 Hz", [](auto& a) { emit a.PollingRateChangedOnMouse(125); },
     SIGNAL(pollingRateChangedOnMouse(int)), 8},
    {"a rate without a code", [](auto& a) { emit a.PollingRateChangedOnMouse(0); },
     SIGNAL(pollingRateChangedOnMouse(int)), 0},
    {"lighting", [](auto& a) { emit a.LightingChangedOnMouse(6); },
     SIGNAL(lightingChangedOnMouse(int)), 6},
    {"pointer speed", [](auto& a) { emit a.PointerSpeedTakenOver(15); },
     SIGNAL(pointerSpeedTakenOver(int)), 15},
    {"read back", [](auto& a) { emit a.ReadBackFinished(); }, SIGNAL(readBackFinished()), -1},
};

TEST_F(Client, WhatTheAgentReportsComesAsTheClientsSignalInTheFilesNumbering) {
    startAgent("done");
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.name);
        QSignalSpy spy(&m_client, c.signal);
        m_agent->report(c.report);
        ASSERT_TRUE(waitUntil([&] { return spy.size() == 1; }));
        if (c.value >= 0) {
            EXPECT_EQ(spy.front().front().toInt(), c.value);
        }
    }
}

TEST_F(Client, TheConnectedPropertyComesAsItChanges) {
    startAgent("done");
    QSignalSpy connected(&m_client, &AgentClient::connectedChanged);
    for (const bool present : {false, true, false}) {
        m_agent->setConnected(present);
        ASSERT_TRUE(waitUntil([&] { return !connected.isEmpty(); }));
        EXPECT_EQ(connected.takeFirst().front().toBool(), present);
    }
}

TEST_F(Client, AnAgentThatAppearsIsAskedWhetherAMouseIsConnected) {
    QCoreApplication::processEvents(); // as in startAgent
    QSignalSpy appeared(&m_client, &AgentClient::agentAppeared);
    QSignalSpy connected(&m_client, &AgentClient::connectedChanged);
    test::FakeAgent agent;
    ASSERT_TRUE(agent.ready());
    ASSERT_TRUE(waitUntil([&] { return !connected.isEmpty(); }));
    EXPECT_EQ(appeared.size(), 1);
    EXPECT_TRUE(connected.front().front().toBool()) << "the fake has a mouse";
}

struct StartCase {
    const char* name;
    bool comesUp;
    AgentReply reply;
    Strings calls;
};

TEST_F(Client, ARequestThatMayStartTheAgentStartsItOnceAndIsMadeAgainWhenItAppears) {
    const StartCase cases[] = {{"comes up", true, AgentReply::Done, {"WriteAll"}},
                               {"never comes up", false, AgentReply::NotRunning, {}}};
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        QCoreApplication::processEvents(); // as in startAgent
        int starts = 0;
        m_client.setStarter([&] {
            ++starts;
            if (c.comesUp) {
                m_agent = std::make_unique<test::FakeAgent>("done");
            }
        });
        QSignalSpy starting(&m_client, &AgentClient::startingAgent);
        QElapsedTimer clock;
        clock.start();
        std::optional<AgentReply> reply;
        m_client.request(
            {AgentCalls::writeAll()}, [&](AgentReply r) { reply = r; },
            AgentClient::WhenNotRunning::StartAgent);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 8000));
        EXPECT_EQ(*reply, c.reply);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(starting.size(), 1) << "told before it starts";
        EXPECT_EQ(m_agent ? m_agent->calls() : Strings{}, c.calls);
        if (!c.comesUp) {
            // A coarse timer may end a little early.
            EXPECT_GE(clock.elapsed(), AgentClient::kStartWait.count() * 9 / 10)
                << "it was given time";
        }
        m_agent.reset();
    }
}

TEST_F(Client, ARequestThatMayNotStartTheAgentLeavesItAlone) {
    int starts = 0;
    m_client.setStarter([&] { ++starts; });
    EXPECT_EQ(requestAndWait({AgentCalls::writeLighting()}), AgentReply::NotRunning);
    EXPECT_EQ(starts, 0);
}

TEST_F(Client, TheActiveProfileComesInTheFilesNumberingOnlyWhileTheMouseHasOne) {
    QCoreApplication::processEvents(); // as in startAgent
    // The agent's properties as another program holding its name sends them.
    const QString caller = QStringLiteral("agent-properties");
    QDBusConnection agent = QDBusConnection::connectToBus(QDBusConnection::SessionBus, caller);
    ASSERT_TRUE(agent.registerService(QString::fromLatin1(bus::kAgentService)));
    ASSERT_TRUE(m_client.isRunning());
    const auto announce = [&](const char* interface, uint profile) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QString::fromLatin1(bus::kAgentPath), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"));
        signal << QString::fromLatin1(interface)
               << QVariantMap{{QStringLiteral("ActiveProfile"), profile}} << QStringList();
        agent.send(signal);
    };
    QSignalSpy profiles(&m_client, &AgentClient::activeProfileChanged);
    announce(bus::kAgentInterface, 3);
    announce(bus::kAgentInterface, 0); // no mouse: no profile
    announce("org.example.Other1", 4);
    announce(bus::kAgentInterface, 1);
    ASSERT_TRUE(waitUntil([&] { return profiles.size() == 2; }));
    EXPECT_EQ(profiles[0].front().toInt(), 2);
    EXPECT_EQ(profiles[1].front().toInt(), 0) << "the two between told nothing";
    QDBusConnection::disconnectFromBus(caller);
}

} // namespace
} // namespace oblen
