// The agent against the emulated mouse, on a session bus of its own (dbus-run-session), with
// a stand-in for the configuration program that logs what the agent posts to it.
#include "ChildProcess.h"
#include "DeviceConnection.h"
#include "IniDocument.h"
#include "ModelDeviceAccess.h"
#include "ProfileFile.h"
#include "SharedFlags.h"
#include "TempDir.h"
#include "TunesimProcess.h"
#include "WireFormat.h"
#include "XKeyRecorder.h"
#include "XvfbServer.h"

#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace oblen {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

int run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

class AgentProcess : public ::testing::Test {
  protected:
    AgentProcess() : m_runtime(m_home / "run") {
        ::setenv("HOME", m_home.path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("DISPLAY");
        ::setenv("TUNELINK_DEVICE", "sim", 1);
        ::setenv("OBLEN_DEBUG", "1", 1);
    }

    void startMouse() {
        m_sim = std::make_unique<test::TunesimProcess>(
            OBLEN_TUNESIM, std::vector<std::string>{"--memory", (m_home / "mem.bin").string(), "--wire-log", m_wire.string()});
        ASSERT_TRUE(m_sim->running());
    }
    void startAgent() {
        m_config = std::make_unique<test::ChildProcess>(std::vector<std::string>{OBLEN_BUS_PEER, "config", m_configLog.string(), "0"});
        ASSERT_TRUE(waitFor(m_configLog, "ready"));
        m_agent = std::make_unique<test::ChildProcess>(std::vector<std::string>{OBLEN_TUNELINK}, (m_home / "agent.log").string());
    }
    bool waitFor(const fs::path& file, const std::string& line, int count = 1) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            int seen = 0;
            for (const auto& l : lines(test::readText(file))) {
                seen += l == line;
            }
            if (seen >= count) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    std::string tunectl(const std::string& args) { return std::string(OBLEN_TUNECTL) + " " + args; }
    fs::path dataFolder() const { return m_home.path() / "Documents" / "Oblen KX7 Gaming Mouse"; }

    test::TempDir m_home;
    test::PrivateRuntime m_runtime;
    fs::path m_wire = m_home / "wire.log";
    fs::path m_configLog = m_home / "config.log";
    std::unique_ptr<test::TunesimProcess> m_sim;
    std::unique_ptr<test::ChildProcess> m_config;
    std::unique_ptr<test::ChildProcess> m_agent;
};

TEST_F(AgentProcess, PluggedMouseIsReadBackIntoTheFiles) {
    startMouse();
    ASSERT_EQ(m_sim->control({"press", "profile", "3"}), 0);
    ASSERT_EQ(m_sim->control({"poke", "0x449", "11", "22", "33"}), 0);
    // A macro in the mouse's slot 2: A pressed, A released, then the end.
    ASSERT_EQ(m_sim->control({"poke", "0x608", "84", "04", "00", "04", "04", "00", "FF", "FF", "00"}), 0);
    startAgent();
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0"));
    const auto posts = lines(test::readText(m_configLog));
    // Without a display there is no pointer speed to take over, so no 5397 12 first.
    ASSERT_GE(posts.size(), 3u);
    EXPECT_EQ(posts[1], "5397 0 0");
    EXPECT_EQ(posts[2], "1245 0 0");
    ProfileSet files;
    ProfileFile::load(files, dataFolder());
    EXPECT_EQ(files.GroupID, 3);
    EXPECT_EQ(files.profiles[0].LedColor[3], 0x332211);
    EXPECT_TRUE(SharedFlags(dataFolder()).device());
    MacroLibrary library(dataFolder());
    EXPECT_EQ(library.nameInSlot(2), "NewMacro 2");
    EXPECT_EQ(library.uploadData(2).count, 2);
    EXPECT_EQ(run(std::string(OBLEN_TUNELINK)), 0) << "a second agent ends at once";
    for (int attempt = 0; attempt < 300 && !SharedFlags(dataFolder()).firstOpen(); ++attempt) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(SharedFlags(dataFolder()).firstOpen()) << "1.5 s after the first start";
}

TEST_F(AgentProcess, WriteAllPutsTheFilesIntoTheMouse) {
    startMouse();
    startAgent();
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0"));
    ProfileSet set;
    ProfileFile::load(set, dataFolder());
    set.GroupID = 4;
    set.profiles[1].PollingRate = 8;
    set.profiles[2].buttons[3].ButtonFunc = 31;
    ASSERT_TRUE(ProfileFile::writeAll(set, dataFolder()));
    test::writeText(m_wire, "");
    ASSERT_EQ(run(tunectl("send 1246")), 0);

    // The same sequence that the connection sends for these files, recorded in process.
    MouseModel model;
    test::TempDir copy;
    for (int i = 0; i < kProfileCount; ++i) {
        fs::copy_file(ProfileFile::path(dataFolder(), i), ProfileFile::path(copy.path(), i));
    }
    struct Recorder final : DeviceAccess {
        void configure(const DeviceConfig&) override {}
        void setInputCallback(InputCallback) override {}
        bool start(NotifyCallback) override { return true; }
        void writeReport(uint16_t, std::span<const uint8_t> r) override { log += wireLogLine("set", r) + "\n"; }
        void readReport(uint16_t, std::span<uint8_t> b) override { log += wireLogLine("get", b) + "\n"; }
        std::string log;
    } recorder;
    struct NoProgress final : ProgressSink {
        void show() override {}
        void setPosition(int) override {}
        void close() override {}
    } progress;
    ConnectionHooks hooks{[](int64_t, int64_t) {}, [] {}, [](ProfileSet&) {}, [](const ProfileSet&) {}, [](int) {}};
    DeviceConnection expected(recorder, copy.path(), hooks, progress, [](auto) {});
    expected.open({}, [](const DeviceState&) {});
    expected.handleMessage(1246, 0, 0);
    EXPECT_EQ(test::readText(m_wire), recorder.log);
    std::string peek;
    m_sim->control({"peek", "0x2C", "1"}, &peek);
    EXPECT_EQ(peek, "04\n");
}

TEST_F(AgentProcess, MacroSlotsUnplugReplugAndInputReports) {
    startMouse();
    startAgent();
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0"));
    MacroLibrary library(dataFolder());
    MacroDefinition macro;
    macro.name = "Two";
    macro.setStep(0, MacroEvent::keyPress(4));
    macro.setStep(1, MacroEvent::keyRelease(4));
    macro.count = 2;
    ASSERT_EQ(library.writeMacro(macro), MacroLibrary::Result::Done);
    ASSERT_TRUE(library.rewrite({"Two"}));
    ASSERT_EQ(run(tunectl("send 5396 0 0")), 0);
    std::string peek;
    m_sim->control({"peek", "0x478", "6"}, &peek);
    EXPECT_EQ(peek, "84 04 00 04 04 00\n");
    ASSERT_EQ(run(tunectl("send 5396 0 1")), 0);
    m_sim->control({"peek", "0x478", "6"}, &peek);
    EXPECT_EQ(peek, "00 00 00 00 00 00\n");

    ASSERT_EQ(m_sim->control({"unplug"}), 0);
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0", 3)) << "one 1245 per removed collection";
    EXPECT_FALSE(SharedFlags(dataFolder()).device());
    ASSERT_EQ(m_sim->control({"plug"}), 0);
    ASSERT_TRUE(waitFor(m_configLog, "5397 0 0", 2)) << "the fourth arrival reads everything again";
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0", 4));
    EXPECT_TRUE(SharedFlags(dataFolder()).device());

    for (const auto& press : {std::vector<std::string>{"press", "dpi", "2"}, {"press", "profile", "1"},
                              {"press", "rate", "4"}, {"press", "lighting", "5"}}) {
        ASSERT_EQ(m_sim->control(press), 0);
    }
    EXPECT_TRUE(waitFor(m_configLog, "5397 8 2"));
    EXPECT_TRUE(waitFor(m_configLog, "5397 9 1"));
    EXPECT_TRUE(waitFor(m_configLog, "5397 10 4"));
    EXPECT_TRUE(waitFor(m_configLog, "5397 11 5"));
}

TEST_F(AgentProcess, UnpluggingDuringAFullWriteNeitherHangsNorCrashes) {
    startMouse();
    startAgent();
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0"));
    std::thread writer([&] { EXPECT_EQ(run(tunectl("send 1246")), 0); });
    std::this_thread::sleep_for(150ms); // inside the batch
    ASSERT_EQ(m_sim->control({"unplug"}), 0);
    writer.join();
    EXPECT_EQ(::kill(m_agent->pid(), 0), 0) << "the agent still runs";
    ASSERT_EQ(m_sim->control({"plug"}), 0);
    EXPECT_TRUE(waitFor(m_configLog, "5397 0 0", 2)) << "and reads everything back at the next plug";
    EXPECT_EQ(run(tunectl("send 1251")), 0) << "and answers";
}

TEST_F(AgentProcess, AHostFunctionReportTypesItsKeysOnTheDisplay) {
    test::XKeyRecorder::initThreads();
    test::XvfbServer server;
    ASSERT_TRUE(server.running());
    ::setenv("DISPLAY", server.display().c_str(), 1);
    startMouse();
    startAgent();
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0"));
    test::XKeyRecorder recorder(server.display());
    ASSERT_EQ(m_sim->control({"press", "host", "17"}), 0);
    std::this_thread::sleep_for(600ms);
    const auto events = recorder.stop();
    ASSERT_EQ(events.size(), 4u);
    const int ctrl = KEY_LEFTCTRL + 8, x = KEY_X + 8;
    EXPECT_TRUE(events[0].press && events[0].keycode == ctrl);
    EXPECT_TRUE(events[1].press && events[1].keycode == x);
    EXPECT_TRUE(!events[2].press && events[2].keycode == x);
    EXPECT_TRUE(!events[3].press && events[3].keycode == ctrl);
    EXPECT_EQ(lines(test::readText(m_configLog)).back(), "1245 0 0") << "nothing posted for it";
}

} // namespace
} // namespace oblen
