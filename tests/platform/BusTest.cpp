// The agent-message bus between two processes on a private session bus (dbus-run-session).
#include "DBusMessageSender.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace oblen {
namespace {

using namespace std::chrono;

pid_t startPeer(const std::string& role, const std::filesystem::path& log, int delayMs) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(OBLEN_BUS_PEER, OBLEN_BUS_PEER, role.c_str(), log.c_str(),
                std::to_string(delayMs).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

bool waitForLine(const std::filesystem::path& log, const std::string& line) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (test::readText(log).find(line + "\n") != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Bus : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    }
    void TearDown() override {
        if (m_peer > 0) {
            m_sender.send(BusPeer::Agent, 9999, 0, 0);
            exitCodeOf(m_peer);
        }
    }
    void startAgent(int delayMs) {
        m_peer = startPeer("agent", m_log, delayMs);
        ASSERT_TRUE(waitForLine(m_log, "ready"));
    }

    test::TempDir m_dir;
    std::filesystem::path m_log = m_dir / "peer.log";
    DBusMessageSender m_sender;
    pid_t m_peer = -1;
};

TEST_F(Bus, SendWaitsForTheHandler) {
    startAgent(300);
    const auto start = steady_clock::now();
    const SendResult reply = m_sender.send(BusPeer::Agent, 1246, 7, -2);
    const auto elapsed = duration_cast<milliseconds>(steady_clock::now() - start);
    EXPECT_TRUE(reply.answered(1246 + 7 - 2));
    EXPECT_GE(elapsed.count(), 300);
    EXPECT_NE(test::readText(m_log).find("1246 7 -2\n"), std::string::npos)
        << "handled before send returned";
}

TEST_F(Bus, PostReturnsAtOnce) {
    startAgent(300);
    const auto start = steady_clock::now();
    EXPECT_TRUE(m_sender.post(BusPeer::Agent, 5397, 12, 14));
    EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - start).count(), 150);
    EXPECT_EQ(test::readText(m_log).find("5397"), std::string::npos) << "not handled yet";
    EXPECT_TRUE(waitForLine(m_log, "5397 12 14"));
}

TEST_F(Bus, AMissingWindowIsNotMessaged) {
    EXPECT_FALSE(m_sender.isPresent(BusPeer::Config));
    EXPECT_EQ(m_sender.send(BusPeer::Config, 1245, 0, 0).status, SendResult::Status::NoReceiver);
    EXPECT_FALSE(m_sender.post(BusPeer::Config, 1245, 0, 0));
}

TEST_F(Bus, AWronglyTypedCallNeverReachesTheHandler) {
    startAgent(0);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.oblen.kx7.Tunelink"), QStringLiteral("/"),
        QStringLiteral("org.oblen.kx7.Window"), QStringLiteral("Message"));
    call << QStringLiteral("1246") << 0 << 0;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    ASSERT_EQ(m_sender.send(BusPeer::Agent, 1, 0, 0).status, SendResult::Status::Answered);
    EXPECT_EQ(test::readText(m_log), "ready\n1 0 0\n") << "only the well-typed call was handled";
}

TEST_F(Bus, ASecondInstanceEndsAtOnceWithExitCodeZero) {
    startAgent(0);
    const auto second = startPeer("agent", m_dir / "second.log", 0);
    EXPECT_EQ(exitCodeOf(second), 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "second.log")) << "it touched nothing";
    EXPECT_EQ(m_sender.send(BusPeer::Agent, 2, 0, 0).status, SendResult::Status::Answered)
        << "the first still answers";
}

TEST_F(Bus, TunectlSendPostAndStatus) {
    startAgent(0);
    const auto run = [](const std::string& args) {
        const int status =
            std::system((std::string(OBLEN_TUNECTL) + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("send 1250"), 0);
    EXPECT_EQ(run("post --to agent 5396 3 0"), 0);
    EXPECT_EQ(run("send --to config 1245"), 1);
    EXPECT_EQ(run("post --to beacon 16"), 1);
    EXPECT_EQ(run("send --to mars 1"), 2);
    EXPECT_EQ(run("send 12x"), 2);
    EXPECT_EQ(run("send 1 2"), 2);
    EXPECT_EQ(run("send -- -1"), 2);
    EXPECT_EQ(run("status"), 0);
    EXPECT_TRUE(waitForLine(m_log, "5396 3 0"));
    EXPECT_NE(test::readText(m_log).find("1250 0 0\n"), std::string::npos);
}

} // namespace
} // namespace oblen

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
