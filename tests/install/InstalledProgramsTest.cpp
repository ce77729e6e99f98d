// The installed programs, started from <prefix>/bin as people start them: each finds its
// install folder through the link, and the agent serves the emulated mouse with the skin it
// finds there.
#include "tests/install/InstallSupport.h"
#include "tests/install/WindowProbe.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TunesimProcess.h"
#include "tests/support/XvfbServer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::runProgram;

class InstalledPrograms : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto installed = test::installInto(m_root.path(), "/usr");
        ASSERT_EQ(installed.exitCode, 0) << installed.err;
    }
    std::string bin(const std::string& program) const {
        return (m_root / "usr/bin" / program).string();
    }
    fs::path installFolder() const { return m_root / "usr/lib/oblen-kx7"; }

    // Polls a tunectl command until its output holds text.
    bool waitForTunectl(const std::vector<std::string>& args, const std::string& text) const {
        std::vector<std::string> argv{bin("tunectl")};
        argv.insert(argv.end(), args.begin(), args.end());
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (runProgram(argv).out.find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    test::TempDir m_root;
};

TEST_F(InstalledPrograms, AnswerHelpAndVersionAndRefuseUnknownOptionsStartingNothing) {
    test::TempHome home;
    std::vector<std::string> programs{bin("tunelink"), bin("tunectl"), bin("tunesim"),
                                      OBLEN_TUNEGALLERY};
    if (OBLEN_WITH_TUNEDECK) {
        programs.push_back(bin("tunedeck"));
    }
    for (const auto& program : programs) {
        const std::string name = fs::path(program).filename().string();
        // A program that started instead of answering runs into the time limit.
        const auto version = runProgram({program, "--version"}, 10s);
        EXPECT_EQ(version.exitCode, 0) << name;
        EXPECT_EQ(version.out, name + " " + OBLEN_VERSION + "\n");
        EXPECT_EQ(version.err, "") << name;

        const auto help = runProgram({program, "--help"}, 10s);
        EXPECT_EQ(help.exitCode, 0) << name;
        std::string start = help.out.substr(0, 7 + name.size());
        start[0] = 'u';
        EXPECT_EQ(start, "usage: " + name) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << name;
        EXPECT_EQ(help.err, "") << name;

        const auto wrong = runProgram({program, "--no-such-option"}, 10s);
        EXPECT_EQ(wrong.exitCode, 2) << name;
        EXPECT_EQ(wrong.out, "") << name;
        EXPECT_NE(wrong.err.find("no-such-option"), std::string::npos) << name;
        EXPECT_EQ(std::count(wrong.err.begin(), wrong.err.end(), '\n'), 1) << wrong.err;
    }
    EXPECT_TRUE(fs::is_empty(home.home())) << "no program made its folders or files";
}

class InstalledSession : public InstalledPrograms {
  protected:
    void SetUp() override {
        InstalledPrograms::SetUp();
        ASSERT_TRUE(m_x.running());
        ::setenv("DISPLAY", m_x.display().c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The installed agent finds the emulated mouse by itself, as a user's would.
        ::unsetenv("TUNELINK_DEVICE");
        m_mouse = std::make_unique<test::TunesimProcess>(
            bin("tunesim"),
            std::vector<std::string>{"--memory", (m_home.home() / "mem.bin").string()});
        ASSERT_TRUE(m_mouse->running());
    }

    test::TempHome m_home;
    test::PrivateRuntime m_runtime{m_home.home() / "run"};
    test::XvfbServer m_x;
    std::unique_ptr<test::TunesimProcess> m_mouse;
};

TEST_F(InstalledSession, AgentServesTheEmulatedMouseWithTheInstalledSkin) {
    // The program the agent starts from its install folder on its first run (the
    // configuration program); here it only tells from where it was started.
    const fs::path started = m_home.home() / "started-from";
    test::writeText(installFolder() / "tunedeck",
                    "#!/bin/sh\necho \"$0\" > '" + started.string() + "'\n");
    fs::permissions(installFolder() / "tunedeck", fs::perms::owner_all);

    ASSERT_EQ(m_mouse->control({"press", "profile", "4"}), 0);
    test::ChildProcess agent({bin("tunelink")}, (m_home.home() / "agent.log").string());
    ASSERT_TRUE(waitForTunectl({"profiles", "show"}, "GroupID: 3 ("))
        << "the mouse's active profile is read back into the files\n"
        << test::readText(m_home.home() / "agent.log");

    for (int attempt = 0; attempt < 100 && !fs::exists(started); ++attempt) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(fs::exists(started)) << "the agent found its install folder through the link";
    std::string from = test::readText(started);
    from.erase(from.find_last_not_of('\n') + 1);
    EXPECT_TRUE(fs::equivalent(from, installFolder() / "tunedeck")) << from;

    // The progress window of a full write takes its outline from the skin: a plain rectangle
    // would mean the agent did not find its pictures.
    test::WindowProbe probe(m_x.display());
    ASSERT_TRUE(probe.connected());
    std::atomic<bool> writing = true;
    int outline = 0;
    std::thread watcher([&] {
        while (writing && outline == 0) {
            outline = probe.outlineRectangles("OblenKX7Progressbar");
        }
    });
    const auto written = runProgram({bin("tunectl"), "send", "1246"});
    writing = false;
    watcher.join();
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_GT(outline, 1) << "the progress window is shaped by the installed skin's outline";
    std::string active;
    m_mouse->control({"peek", "0x2C", "1"}, &active);
    EXPECT_EQ(active, "03\n") << "the full write put the files back into the mouse";
}

// Only the configuration program starts the agent from its own install folder.
TEST_F(InstalledSession, ConfigurationProgramStartsTheInstalledAgent) {
    if (!OBLEN_WITH_TUNEDECK) {
        GTEST_SKIP() << "the configuration program is not part of this build";
    }
    test::ChildProcess deck({bin("tunedeck")}, (m_home.home() / "deck.log").string());
    EXPECT_TRUE(waitForTunectl({"status"}, "agent: running"))
        << test::readText(m_home.home() / "deck.log");
    EXPECT_TRUE(waitForTunectl({"status"}, "mouse: connected"));
    EXPECT_EQ(deck.wait(0), -1) << "the configuration program still runs";
    // The agent is the configuration program's child, not ours: end it by its bus name's owner.
    const auto owner =
        runProgram({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                    "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                    "string:org.oblen.kx7.Tunelink"});
    const auto at = owner.out.find("uint32 ");
    ASSERT_NE(at, std::string::npos) << owner.err;
    ::kill(static_cast<pid_t>(std::stol(owner.out.substr(at + 7))), SIGTERM);
}

} // namespace
} // namespace oblen
