// The agent against the emulated mouse, on a session bus of its own (dbus-run-session), with
// a stand-in for the configuration program that logs what the agent posts to it.
#include "AgentMessage.h"
#include "ChildProcess.h"
#include "FullWriteRecording.h"
#include "IniDocument.h"
#include "MacroLibrary.h"
#include "MemoryMap.h"
#include "ModelDeviceAccess.h"
#include "ProfileFile.h"
#include "ProtocolCodec.h"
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

// The agent runs from an install folder of the test's own: a link to the built program, the
// built skin, and in place of the configuration program a script that notes each start.
class AgentProcess : public ::testing::Test {
  protected:
    AgentProcess() : m_runtime(m_home / "run") {
        ::setenv("HOME", m_home.path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("DISPLAY");
        ::setenv("TUNELINK_DEVICE", "sim", 1);
        ::setenv("OBLEN_DEBUG", "1", 1);
        fs::create_directories(m_bin);
        std::error_code linked;
        fs::create_hard_link(OBLEN_TUNELINK, m_bin / "tunelink", linked);
        if (linked) {
            fs::copy_file(OBLEN_TUNELINK, m_bin / "tunelink");
        }
        fs::create_directory_symlink(fs::path(OBLEN_TUNELINK).parent_path() / "images",
                                     m_bin / "images");
        test::writeText(m_bin / "tunedeck",
                        "#!/bin/sh\necho started >> '" + m_deckLog.string() + "'\n");
        fs::permissions(m_bin / "tunedeck", fs::perms::owner_all);
    }

    void startMouse() {
        m_sim = std::make_unique<test::TunesimProcess>(
            OBLEN_TUNESIM, std::vector<std::string>{"--memory", (m_home / "mem.bin").string(),
                                                    "--wire-log", m_wire.string()});
        ASSERT_TRUE(m_sim->running());
    }
    void startAgent(bool withConfig = true) {
        if (withConfig && !m_config) {
            m_config = std::make_unique<test::ChildProcess>(
                std::vector<std::string>{OBLEN_BUS_PEER, "config", m_configLog.string(), "0"});
            ASSERT_TRUE(waitFor(m_configLog, "ready"));
        }
        m_agent = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{(m_bin / "tunelink").string()}, m_agentLog.string());
        ASSERT_TRUE(waitForAgent());
    }
    bool waitForAgent() {
        for (int attempt = 0; attempt < 500; ++attempt) {
            if (run(tunectl("send 1196")) == 0) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    int deviceFlag() {
        return IniDocument::load(SharedFlags::indexPath(dataFolder()))
            .ReadInt("Setting", "Device", -1);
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
    fs::path m_bin = m_home / "bin";
    fs::path m_wire = m_home / "wire.log";
    fs::path m_configLog = m_home / "config.log";
    fs::path m_agentLog = m_home / "agent.log";
    fs::path m_deckLog = m_home / "tunedeck.log";
    std::unique_ptr<test::TunesimProcess> m_sim;
    std::unique_ptr<test::ChildProcess> m_config;
    std::unique_ptr<test::ChildProcess> m_agent;
};

TEST_F(AgentProcess, PluggedMouseIsReadBackIntoTheFiles) {
    startMouse();
    ASSERT_EQ(m_sim->control({"press", "profile", "3"}), 0);
    ASSERT_EQ(m_sim->control({"poke", "0x449", "11", "22", "33"}), 0);
    // A macro in the mouse's slot 2: A pressed, A released, then the end.
    ASSERT_EQ(
        m_sim->control({"poke", "0x608", "84", "04", "00", "04", "04", "00", "FF", "FF", "00"}), 0);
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
    EXPECT_EQ(run((m_bin / "tunelink").string()), 0) << "a second agent ends at once";
    EXPECT_TRUE(waitFor(m_configLog, "6 1 0")) << "1.5 s after the first start: to the front";
    EXPECT_TRUE(SharedFlags(dataFolder()).firstOpen());
    EXPECT_FALSE(fs::exists(m_deckLog)) << "the configuration program runs already";
}

TEST_F(AgentProcess, FirstStartOpensTheConfigurationProgramBesideIt) {
    startAgent(false);
    EXPECT_TRUE(waitFor(m_deckLog, "started"));
    EXPECT_TRUE(SharedFlags(dataFolder()).firstOpen());
    m_agent->stop();
    fs::remove(m_deckLog);
    startAgent(false);
    std::this_thread::sleep_for(2s);
    EXPECT_FALSE(fs::exists(m_deckLog)) << "only on the very first start";
}

// "Device" is 1 only while the mouse's configuration collection is there, whatever happened
// to the agent before.
TEST_F(AgentProcess, ConnectionFlagFollowsTheMouseAndTheAgent) {
    fs::create_directories(dataFolder() / "MacroDB");
    SharedFlags(dataFolder()).setDevice(true); // left by an agent that crashed
    startAgent();
    EXPECT_EQ(deviceFlag(), 0) << "no mouse";
    startMouse();
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0"));
    EXPECT_EQ(deviceFlag(), 1);
    ASSERT_EQ(m_sim->control({"unplug"}), 0);
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0", 3));
    EXPECT_EQ(deviceFlag(), 0);
    ASSERT_EQ(m_sim->control({"plug"}), 0);
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0", 4));
    EXPECT_EQ(deviceFlag(), 1);
    EXPECT_EQ(m_agent->stop(), 0) << "SIGTERM ends the agent as its exit command does";
    EXPECT_EQ(deviceFlag(), 0) << "the agent ended with the mouse plugged in";

    startAgent();
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0", 5));
    EXPECT_EQ(deviceFlag(), 1);
    ::kill(m_agent->pid(), SIGKILL);
    m_agent->wait(3000);
    EXPECT_EQ(deviceFlag(), 1) << "nobody took it back";
    m_sim.reset();
    startAgent();
    EXPECT_EQ(deviceFlag(), 0) << "a crash is put right at the next start";
}

// Message 2027 may come from any program of the session: it must neither hold up the agent
// nor claim a mouse that is not there.
TEST_F(AgentProcess, DeviceNoticeWaitsWithoutBlockingAndClaimsNoMouse) {
    startAgent();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(run(tunectl("send 2027 0xFFFE 0")), 0);
    ASSERT_EQ(run(tunectl("send 1196")), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "answered at once";
    EXPECT_TRUE(waitFor(m_agentLog, "oblen.agent: arrive new device"))
        << test::readText(m_agentLog);
    EXPECT_EQ(deviceFlag(), 0);
    EXPECT_NE(test::readText(m_agentLog).find("oblen.agent: \t\tOnMouseData ReadData:FFFE"),
              std::string::npos);
}

TEST_F(AgentProcess, DebugTextsOnlyWhenAskedFor) {
    ::setenv("OBLEN_DEBUG", "0", 1);
    startAgent();
    ASSERT_EQ(run(tunectl("send 2027 0xFFFD 0")), 0);
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0"));
    m_agent->stop();
    const std::string log = test::readText(m_agentLog);
    EXPECT_EQ(log.find("remove usb mouse"), std::string::npos) << log;
    EXPECT_EQ(log.find("debug"), std::string::npos) << log;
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
    const test::FullWriteRecording expected = test::recordFullWrite(dataFolder());
    ASSERT_EQ(expected.answer, kAnswerDone);
    EXPECT_EQ(test::readText(m_wire), expected.wireLog);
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

    for (const auto& press : {std::vector<std::string>{"press", "dpi", "2"},
                              {"press", "profile", "1"},
                              {"press", "rate", "4"},
                              {"press", "lighting", "5"}}) {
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
    test::writeText(m_wire, "");
    std::thread writer(
        [&] { EXPECT_EQ(run(tunectl("send 1246")), 3) << "the mouse was not written"; });
    // The batch's first report is followed by a pause of 100 ms: unplugged in there.
    EXPECT_TRUE(waitFor(m_wire, "set 16 02 F5"));
    ASSERT_EQ(m_sim->control({"unplug"}), 0);
    writer.join();
    EXPECT_EQ(test::readText(m_wire).find("set 16 02 F5 01"), std::string::npos)
        << "the write ended at the unplug";
    EXPECT_EQ(::kill(m_agent->pid(), 0), 0) << "the agent still runs";
    ASSERT_EQ(m_sim->control({"plug"}), 0);
    EXPECT_TRUE(waitFor(m_configLog, "5397 0 0", 2))
        << "and reads everything back at the next plug";
    EXPECT_EQ(run(tunectl("send 1251")), 0) << "and answers";
}

TEST_F(AgentProcess, WritesToAnUnpluggedMouseWriteNothingAndSaySo) {
    startMouse();
    startAgent();
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0"));
    ASSERT_EQ(m_sim->control({"unplug"}), 0);
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0", 3));
    test::writeText(m_wire, "");
    for (const char* request : {"1246", "1250", "1251", "1247", "5396 0 0", "5398 0 0"}) {
        EXPECT_EQ(run(tunectl(std::string("send ") + request)), 3) << request;
    }
    EXPECT_EQ(test::readText(m_wire), "");
}

// Library A, B, C in the mouse and a button playing C; deleting B moves C down to slot 1. The
// mouse must follow, or the button would play B's steps from the old slot 1.
TEST_F(AgentProcess, DeletingAMacroBringsTheMouseInLine) {
    startMouse();
    startAgent();
    ASSERT_TRUE(waitFor(m_configLog, "1245 0 0"));
    MacroLibrary library(dataFolder());
    for (const auto& [name, key] : {std::pair{"A", 4}, {"B", 5}, {"C", 6}}) {
        MacroDefinition macro;
        macro.name = name;
        macro.setStep(0, MacroEvent::keyPress(static_cast<uint8_t>(key)));
        macro.setStep(1, MacroEvent::keyRelease(static_cast<uint8_t>(key)));
        macro.count = 2;
        ASSERT_EQ(library.writeMacro(macro), MacroLibrary::Result::Done);
    }
    ASSERT_TRUE(library.rewrite({"A", "B", "C"}));
    ProfileSet set;
    ProfileFile::load(set, dataFolder());
    for (const auto& [k, b] : {std::pair{0, 3}, {2, 5}}) {
        set.profiles[k].buttons[b].ButtonFunc = 100;
        set.profiles[k].buttons[b].MacroName = "C";
    }
    ASSERT_TRUE(ProfileFile::writeAll(set, dataFolder()));
    for (const char* slot : {"0", "1", "2"}) {
        ASSERT_EQ(run(tunectl(std::string("send 5396 ") + slot + " 0")), 0);
    }
    ASSERT_EQ(run(tunectl("send 1246")), 0);
    const auto peek = [&](uint16_t address, int length) {
        std::string out;
        m_sim->control({"peek", std::to_string(address), std::to_string(length)}, &out);
        return out;
    };
    const auto buttonPlaying = [](int slot) {
        ButtonAssignment button;
        button.ButtonFunc = 100;
        const auto bytes = encodeButton(button, MacroSlotInfo{slot, {1, false}});
        std::string text;
        for (const uint8_t byte : bytes) {
            text.append(text.empty() ? "" : " ").append(toHex(std::span(&byte, 1)));
        }
        return text + "\n";
    };
    ASSERT_EQ(peek(MemoryMap::button(0, 3), 4), buttonPlaying(2));

    ASSERT_EQ(run(tunectl("macros delete B")), 0);
    EXPECT_EQ(peek(MemoryMap::macroSlot(1), 6), "84 06 00 04 06 00\n") << "C in its new slot";
    EXPECT_EQ(peek(MemoryMap::macroSlot(2), 6), "00 00 00 00 00 00\n") << "the freed slot";
    EXPECT_EQ(peek(MemoryMap::button(0, 3), 4), buttonPlaying(1));
    EXPECT_EQ(peek(MemoryMap::button(2, 5), 4), buttonPlaying(1));
    ASSERT_EQ(run(tunectl("send 1246")), 0);
    EXPECT_EQ(peek(MemoryMap::button(0, 3), 4), buttonPlaying(1)) << "and an apply keeps it so";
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
