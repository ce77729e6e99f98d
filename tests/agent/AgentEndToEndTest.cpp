// The agent against the emulated mouse, on a session bus of its own (dbus-run-session), with
// a stand-in for the configuration program and a listener that logs what the agent reports.
#include "device/MemoryMap.h"
#include "device/ProtocolCodec.h"
#include "device/WireFormat.h"
#include "platform/AgentProxy.h"
#include "platform/BusNames.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileFile.h"
#include "settings/SharedFlags.h"
#include "settings/ini/IniDocument.h"
#include "sim/ModelDeviceAccess.h"
#include "tests/support/AgentSignalLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FakeNotificationServer.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/FullWriteRecording.h"
#include "tests/support/TempDir.h"
#include "tests/support/TunesimProcess.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XKeyRecorder.h"
#include "tests/support/XvfbServer.h"

#include <linux/input-event-codes.h>

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace oblen {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

int run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a command prints on standard output; its exit code in exitCode.
std::string outputOf(const std::string& command, int* exitCode = nullptr) {
    char name[] = "/tmp/oblen-output-XXXXXX";
    const int fd = ::mkstemp(name);
    ::close(fd);
    const int status = std::system((command + " >'" + name + "' 2>/dev/null").c_str());
    if (exitCode != nullptr) {
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string text = test::readText(name);
    ::unlink(name);
    return text;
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
            m_config = std::make_unique<test::FakeWindow>();
            ASSERT_TRUE(m_config->ready());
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
    // Other processes bring it about: the agent, the emulator, the programs it starts.
    static bool waitUntil(const std::function<bool()>& done) { return test::pollUntil(done, 10s); }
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
    fs::path m_agentLog = m_home / "agent.log";
    fs::path m_deckLog = m_home / "tunedeck.log";
    test::AgentSignalLog m_reports;
    std::unique_ptr<test::TunesimProcess> m_sim;
    std::unique_ptr<test::FakeWindow> m_config;
    std::unique_ptr<test::ChildProcess> m_agent;
};

// With nothing set the agent watches for a mouse plugged in and for the emulated one, and
// takes the emulator; TUNELINK_DEVICE=hid leaves the emulator alone.
TEST_F(AgentProcess, FindsTheEmulatedMouseUnlessOnlyAPluggedInOneIsAskedFor) {
    startMouse();
    ::setenv("TUNELINK_DEVICE", "hid", 1);
    startAgent();
    std::this_thread::sleep_for(1s);
    EXPECT_NE(outputOf(tunectl("status")).find("mouse: not connected\n"), std::string::npos);
    EXPECT_EQ(m_agent->stop(), 0);

    ::unsetenv("TUNELINK_DEVICE");
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    EXPECT_NE(outputOf(tunectl("status")).find("mouse: connected\n"), std::string::npos);
}

TEST_F(AgentProcess, PluggedMouseIsReadBackIntoTheFiles) {
    startMouse();
    ASSERT_EQ(m_sim->control({"press", "profile", "4"}), 0);
    ASSERT_EQ(m_sim->control({"poke", "0x449", "11", "22", "33"}), 0);
    // A macro in the mouse's slot 2: A pressed, A released, then the end.
    ASSERT_EQ(
        m_sim->control({"poke", "0x608", "84", "04", "00", "04", "04", "00", "FF", "FF", "00"}), 0);
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    const auto reports = m_reports.lines();
    // Without a display there is no pointer speed to take over: the read-back comes first.
    const auto readBack = std::find(reports.begin(), reports.end(), "ReadBackFinished");
    ASSERT_NE(readBack, reports.end());
    EXPECT_LT(readBack - reports.begin(),
              std::find(reports.begin(), reports.end(), "Connected true") - reports.begin())
        << "the files are read back before the mouse counts as connected";
    EXPECT_EQ(m_reports.count("ActiveProfile 4"), 1);
    ProfileSet files;
    ProfileFile::load(files, dataFolder());
    EXPECT_EQ(files.GroupID, 3);
    EXPECT_EQ(files.profiles[0].LedColor[3], 0x332211);
    EXPECT_TRUE(SharedFlags(dataFolder()).device());
    MacroLibrary library(dataFolder());
    EXPECT_EQ(library.nameInSlot(2), "NewMacro 2");
    EXPECT_EQ(library.uploadData(2).count, 2);
    EXPECT_EQ(run((m_bin / "tunelink").string()), 0) << "a second agent ends at once";
    EXPECT_TRUE(waitUntil([&] { return !m_config->calls().empty(); }))
        << "1.5 s after the first start: to the front";
    EXPECT_EQ(m_config->calls(), std::vector<std::string>{"Activate"});
    EXPECT_TRUE(SharedFlags(dataFolder()).firstOpen());
    EXPECT_FALSE(fs::exists(m_deckLog)) << "the configuration program runs already";
}

TEST_F(AgentProcess, FirstStartOpensTheConfigurationProgramBesideIt) {
    test::XvfbServer server;
    ASSERT_TRUE(server.running());
    ::setenv("DISPLAY", server.display().c_str(), 1);
    startAgent(false);
    EXPECT_TRUE(waitFor(m_deckLog, "started"));
    EXPECT_TRUE(SharedFlags(dataFolder()).firstOpen());
    m_agent->stop();
    fs::remove(m_deckLog);
    startAgent(false);
    std::this_thread::sleep_for(2s);
    EXPECT_FALSE(fs::exists(m_deckLog)) << "only on the very first start";
}

// Without a display (none named, or one that does not answer) the agent serves the mouse and
// starts no window program that nobody would see and that would outlive it.
TEST_F(AgentProcess, WithoutADisplayItStartsNoWindowProgram) {
    for (const char* display : {"", ":97"}) {
        SCOPED_TRACE(display);
        fs::remove(SharedFlags::indexPath(dataFolder()));
        if (*display != 0) {
            ::setenv("DISPLAY", display, 1);
        }
        startAgent(false);
        EXPECT_TRUE(waitUntil([&] { return SharedFlags(dataFolder()).firstOpen(); }));
        std::this_thread::sleep_for(300ms);
        EXPECT_FALSE(fs::exists(m_deckLog));
        EXPECT_EQ(::kill(m_agent->pid(), 0), 0) << "and runs on";
        EXPECT_EQ(m_agent->stop(), 0);
        ::unsetenv("DISPLAY");
    }
    EXPECT_NE(test::readText(m_agentLog)
                  .find("the display (DISPLAY=:97) does not answer; "
                        "running without windows"),
              std::string::npos)
        << test::readText(m_agentLog);
}

// What keeps the agent from serving anybody is said in one line, with exit code 1.
TEST_F(AgentProcess, WithoutABusOrAWritableDataFolderItSaysWhy) {
    const std::string agent = (m_bin / "tunelink").string();
    const fs::path err = m_home / "agent-err.txt";
    const auto exitCodeOf = [&](const std::string& command) {
        const int status = std::system((command + " 2>'" + err.string() + "' >/dev/null").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(exitCodeOf("env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent '" + agent + "'"), 1);
    EXPECT_NE(test::readText(err).find("tunelink: no D-Bus session bus ("), std::string::npos)
        << test::readText(err);
    fs::remove_all(dataFolder());
    test::writeText(dataFolder(), "a file where the folder belongs");
    EXPECT_EQ(exitCodeOf("'" + agent + "'"), 1);
    EXPECT_NE(test::readText(err).find("cannot be written: it is not a folder"), std::string::npos)
        << test::readText(err);
}

// The session ends: its bus goes away, and the agent with it, taking its leave as always.
TEST_F(AgentProcess, ItEndsWithItsSessionBus) {
    startMouse();
    const fs::path address = m_home / "bus.address";
    test::ChildProcess bus({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"},
                           address.string());
    const auto printedAddress = [&] {
        for (const std::string& line : lines(test::readText(address))) {
            if (line.starts_with("unix:")) {
                return line;
            }
        }
        return std::string();
    };
    ASSERT_TRUE(waitUntil([&] { return !printedAddress().empty(); }));
    const std::string busAddress = printedAddress();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
    m_agent = std::make_unique<test::ChildProcess>(
        std::vector<std::string>{(m_bin / "tunelink").string()}, m_agentLog.string());
    EXPECT_TRUE(waitUntil([&] { return SharedFlags(dataFolder()).device(); }));
    EXPECT_EQ(bus.stop(), 0);
    EXPECT_EQ(m_agent->wait(5000), 0) << "it ended by itself";
    EXPECT_FALSE(SharedFlags(dataFolder()).device()) << "and said that no mouse is connected";
}

// "Device" is 1 only while the mouse's configuration collection is there, whatever happened
// to the agent before.
TEST_F(AgentProcess, ConnectionFlagFollowsTheMouseAndTheAgent) {
    fs::create_directories(dataFolder() / "MacroDB");
    SharedFlags(dataFolder()).setDevice(true); // left by an agent that crashed
    startAgent();
    // The agent answers on the bus before its device thread has looked for the mouse.
    EXPECT_TRUE(waitUntil([&] { return deviceFlag() == 0; })) << "no mouse";
    startMouse();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    EXPECT_EQ(deviceFlag(), 1);
    ASSERT_EQ(m_sim->control({"unplug"}), 0);
    ASSERT_TRUE(m_reports.waitFor("Connected false"));
    EXPECT_EQ(deviceFlag(), 0);
    ASSERT_EQ(m_sim->control({"plug"}), 0);
    ASSERT_TRUE(m_reports.waitFor("Connected true", 2));
    EXPECT_EQ(deviceFlag(), 1);
    EXPECT_EQ(m_agent->stop(), 0) << "SIGTERM ends the agent as its exit command does";
    EXPECT_EQ(deviceFlag(), 0) << "the agent ended with the mouse plugged in";

    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true", 3));
    EXPECT_EQ(deviceFlag(), 1);
    ::kill(m_agent->pid(), SIGKILL);
    m_agent->wait(3000);
    EXPECT_EQ(deviceFlag(), 1) << "nobody took it back";
    m_sim.reset();
    startAgent();
    EXPECT_TRUE(waitUntil([&] { return deviceFlag() == 0; }))
        << "a crash is put right at the next start";
}

// The same home logged in to twice: the second session's agent leaves the mouse and the
// connection flag to the first.
TEST_F(AgentProcess, OneAgentServesAHome) {
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    const fs::path otherRuntime = m_home / "other-session";
    fs::create_directories(otherRuntime);
    fs::permissions(otherRuntime, fs::perms::owner_all);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run("dbus-run-session -- env XDG_RUNTIME_DIR='" + otherRuntime.string() + "' '" +
                  (m_bin / "tunelink").string() + "'"),
              0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "it ended at once";
    EXPECT_EQ(deviceFlag(), 1) << "the first agent's mouse is still connected";
    EXPECT_EQ(run(tunectl("apply")), 0) << "and served";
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
    m_agent->stop();
    const std::string log = test::readText(m_agentLog);
    EXPECT_EQ(log.find("remove usb mouse"), std::string::npos) << log;
    EXPECT_EQ(log.find("debug"), std::string::npos) << log;
}

// The old number and the typed verb write the same: the sequence the connection sends for the
// files on disk, recorded in process.
TEST_F(AgentProcess, WriteAllPutsTheFilesIntoTheMouse) {
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    ProfileSet set;
    ProfileFile::load(set, dataFolder());
    set.GroupID = 4;
    set.profiles[1].PollingRate = 8;
    set.profiles[2].buttons[3].ButtonFunc = 31;
    ASSERT_TRUE(ProfileFile::writeAll(set, dataFolder()));
    const test::FullWriteRecording expected = test::recordFullWrite(dataFolder());
    ASSERT_EQ(expected.outcome, RequestOutcome::Done);
    for (const char* request : {"send 1246", "apply"}) {
        test::writeText(m_wire, "");
        ASSERT_EQ(run(tunectl(request)), 0) << request;
        EXPECT_EQ(test::readText(m_wire), expected.wireLog) << request;
    }
    std::string peek;
    m_sim->control({"peek", "0x2C", "1"}, &peek);
    EXPECT_EQ(peek, "04\n");
    EXPECT_TRUE(m_reports.waitFor("ActiveProfile 5"));
}

TEST_F(AgentProcess, MacroSlotsUnplugReplugAndInputReports) {
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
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
    ASSERT_TRUE(m_reports.waitFor("Connected false"));
    EXPECT_FALSE(SharedFlags(dataFolder()).device());
    ASSERT_EQ(m_sim->control({"plug"}), 0);
    ASSERT_TRUE(m_reports.waitFor("ReadBackFinished", 2))
        << "the fourth arrival reads everything again";
    ASSERT_TRUE(m_reports.waitFor("Connected true", 2));
    EXPECT_TRUE(SharedFlags(dataFolder()).device());

    // As users count, on the emulator and on the bus: profile 2, stage 3; the rate in Hz.
    for (const auto& press : {std::vector<std::string>{"press", "dpi", "3"},
                              {"press", "profile", "2"},
                              {"press", "rate", "250"},
                              {"press", "lighting", "5"}}) {
        ASSERT_EQ(m_sim->control(press), 0);
    }
    EXPECT_TRUE(m_reports.waitFor("DpiStageChangedOnMouse 3"));
    EXPECT_TRUE(m_reports.waitFor("ProfileChangedOnMouse 2"));
    EXPECT_TRUE(m_reports.waitFor("PollingRateChangedOnMouse 250"));
    EXPECT_TRUE(m_reports.waitFor("LightingChangedOnMouse 5"));
    EXPECT_TRUE(m_reports.waitFor("ActiveProfile 2"));
    EXPECT_TRUE(m_reports.waitFor("PollingRate 250"));
    ProfileSet files;
    ProfileFile::load(files, dataFolder());
    EXPECT_EQ(files.GroupID, 1) << "the files follow the mouse's profile";
}

// A full write that breaks off, by an unplug or by the agent's end: the next connection
// writes the files into the mouse again instead of reading the half-written mouse over them.
TEST_F(AgentProcess, AFullWriteThatBreaksOffIsFinishedAtTheNextConnection) {
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    ProfileSet set;
    ProfileFile::load(set, dataFolder());
    set.profiles[4].buttons[2].ButtonFunc = 31;
    set.profiles[3].LedColor[1] = 0x123456;
    ASSERT_TRUE(ProfileFile::writeAll(set, dataFolder()));
    const std::string filesBefore = test::readText(ProfileFile::path(dataFolder(), 4));
    const auto peekButton = [&] {
        std::string out;
        m_sim->control({"peek", std::to_string(MemoryMap::button(4, 2)), "1"}, &out);
        return out;
    };
    const std::string buttonBefore = peekButton();
    const auto breakOff = [&](const std::function<void()>& interrupt, int connections) {
        test::writeText(m_wire, "");
        std::thread writer([&] { run(tunectl("apply")); });
        // The batch's first report is followed by a pause of 100 ms: interrupted in there.
        EXPECT_TRUE(waitFor(m_wire, "set 16 02 F5"));
        interrupt();
        writer.join();
        ASSERT_TRUE(m_reports.waitFor("Connected true", connections));
        EXPECT_EQ(test::readText(m_wire).find("get "), std::string::npos) << "nothing read back";
        EXPECT_NE(peekButton(), buttonBefore) << "the files' button is in the mouse";
        EXPECT_EQ(test::readText(ProfileFile::path(dataFolder(), 4)), filesBefore);
        EXPECT_EQ(run(tunectl("send 1251")), 0) << "and answers";
    };
    // What the write left: it ended before its end. Whether it reached the button depends on
    // how fast a loaded machine interrupts it, so the button is put back to the mouse's old
    // value: a read-back would copy that over the files.
    const auto expectBrokenOff = [&] {
        EXPECT_EQ(test::readText(m_wire).find("set 16 02 F5 01"), std::string::npos)
            << "the write ended there";
        m_sim->control({"poke", std::to_string(MemoryMap::button(4, 2)),
                        buttonBefore.substr(0, buttonBefore.find('\n'))});
        test::writeText(m_wire, "");
    };
    breakOff(
        [&] {
            ASSERT_EQ(m_sim->control({"unplug"}), 0);
            std::this_thread::sleep_for(200ms);
            expectBrokenOff();
            EXPECT_EQ(::kill(m_agent->pid(), 0), 0) << "the agent still runs";
            ASSERT_EQ(m_sim->control({"plug"}), 0);
        },
        2);
    breakOff(
        [&] {
            ::kill(m_agent->pid(), SIGKILL);
            m_agent->wait(3000);
            expectBrokenOff();
            startAgent();
        },
        3);
}

// An X server without libinput devices keeps no pointer speed: the profile's own speed
// survives the read-back of a replug and the agent's restart.
TEST_F(AgentProcess, PointerSpeedSurvivesAReplugAndARestart) {
    test::XvfbServer server;
    ASSERT_TRUE(server.running());
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("XDG_CURRENT_DESKTOP");
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    const auto activeSpeed = [&] {
        ProfileSet files;
        ProfileFile::load(files, dataFolder());
        return files.profiles[files.GroupID].MouseSensitivity;
    };
    ProfileSet set;
    ProfileFile::load(set, dataFolder());
    set.profiles[set.GroupID].MouseSensitivity = 16;
    ASSERT_TRUE(ProfileFile::writeAll(set, dataFolder()));
    ASSERT_EQ(run(tunectl("apply")), 0);

    ASSERT_EQ(m_sim->control({"unplug"}), 0);
    ASSERT_EQ(m_sim->control({"plug"}), 0);
    ASSERT_TRUE(m_reports.waitFor("ReadBackFinished", 2));
    EXPECT_EQ(activeSpeed(), 16) << "after the replug";
    EXPECT_EQ(m_agent->stop(), 0);
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("ReadBackFinished", 3));
    EXPECT_EQ(activeSpeed(), 16) << "after the agent's restart";
}

TEST_F(AgentProcess, WritesToAnUnpluggedMouseWriteNothingAndSaySo) {
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    ASSERT_EQ(m_sim->control({"unplug"}), 0);
    ASSERT_TRUE(m_reports.waitFor("Connected false"));
    test::writeText(m_wire, "");
    for (const char* request : {"send 1246", "send 1250", "send 1251", "send 1247", "send 5396 0 0",
                                "send 5398 0 0", "apply", "profile activate 2", "profile"}) {
        EXPECT_EQ(run(tunectl(request)), 3) << request;
    }
    EXPECT_EQ(test::readText(m_wire), "");
}

// A profile file that cannot be read: the agent writes nothing and tunectl names the file.
TEST_F(AgentProcess, AnUnreadableProfileFileIsNamedAndNothingIsWritten) {
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    const fs::path file = dataFolder() / "KPProfile2.pfd";
    test::writeText(file, std::string(2 << 20, 'x'));
    test::writeText(m_wire, "");
    for (const char* request : {"apply", "profile activate 2", "send 1250"}) {
        int exitCode = -1;
        const std::string said = outputOf("{ " + tunectl(request) + " 2>&1; }", &exitCode);
        EXPECT_EQ(exitCode, 1) << request;
        EXPECT_NE(said.find("cannot read " + file.string() + ": larger than 1 MiB"),
                  std::string::npos)
            << request << ": " << said;
    }
    EXPECT_EQ(test::readText(m_wire), "");
}

// Library A, B, C in the mouse and a button playing C; deleting B moves C down to slot 1. The
// mouse must follow, or the button would play B's steps from the old slot 1.
TEST_F(AgentProcess, DeletingAMacroBringsTheMouseInLine) {
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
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
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    ASSERT_TRUE(m_reports.waitFor("Busy false")); // the read-back's end comes after
    const auto reportsBefore = m_reports.lines();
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
    EXPECT_EQ(m_reports.lines(), reportsBefore) << "nothing reported for it";
}

// The configuration program with a display that does not answer: one line, exit code 1 (the
// platform plugin would abort it). With a display, it ends when its session bus goes away.
TEST_F(AgentProcess, TheConfigurationProgramNeedsItsDisplayAndItsSession) {
    int exitCode = 0;
    ::setenv("DISPLAY", ":97", 1);
    const std::string said = outputOf("sh -c 'exec " OBLEN_TUNEDECK " 2>&1'", &exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(said, "tunedeck: the display (DISPLAY=:97) does not answer\n");

    test::XvfbServer server;
    ASSERT_TRUE(server.running());
    ::setenv("DISPLAY", server.display().c_str(), 1);
    const fs::path address = m_home / "bus.address";
    test::ChildProcess bus({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"},
                           address.string());
    ASSERT_TRUE(
        waitUntil([&] { return test::readText(address).find("unix:") != std::string::npos; }));
    std::string busAddress = test::readText(address);
    busAddress = busAddress.substr(busAddress.find("unix:"));
    busAddress.erase(busAddress.find('\n'));
    ::setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
    SharedFlags(dataFolder()).setFirstOpen(true);
    test::ChildProcess deck({OBLEN_TUNEDECK});
    EXPECT_TRUE(waitUntil([&] {
        return run("dbus-send --session --print-reply --dest=org.freedesktop.DBus / "
                   "org.freedesktop.DBus.GetNameOwner string:org.oblen.kx7.Tunedeck") == 0;
    }));
    EXPECT_EQ(bus.stop(), 0);
    EXPECT_EQ(deck.wait(5000), 0) << "it ended with its session";
}

// An element of an introspection document, whitespace and comments aside, attributes in
// order: two documents that describe the same interface give the same text.
std::string canonical(QXmlStreamReader& xml) {
    std::string text = "<" + xml.name().toString().toStdString();
    std::vector<std::string> attributes;
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        attributes.push_back(a.name().toString().toStdString() + "=" +
                             a.value().toString().toStdString());
    }
    std::sort(attributes.begin(), attributes.end());
    for (const auto& a : attributes) {
        text += " " + a;
    }
    text += ">";
    while (xml.readNextStartElement()) {
        text += canonical(xml);
    }
    return text + "</>";
}

// The interface of that name in an introspection document, canonical.
std::string interfaceIn(const std::string& document, const std::string& name) {
    QXmlStreamReader xml(QByteArray::fromStdString(document));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"interface" &&
            xml.attributes().value(QStringLiteral("name")) == QString::fromStdString(name)) {
            return canonical(xml);
        }
    }
    return {};
}

TEST_F(AgentProcess, ItsIntrospectionIsTheInterfaceDescription) {
    startAgent();
    const std::string introspected =
        outputOf("gdbus introspect --session --dest org.oblen.kx7.Tunelink --object-path "
                 "/org/oblen/kx7/Agent --xml");
    const std::string described =
        interfaceIn(test::readText(OBLEN_AGENT_XML), "org.oblen.kx7.Agent1");
    ASSERT_FALSE(described.empty());
    EXPECT_EQ(interfaceIn(introspected, "org.oblen.kx7.Agent1"), described);
}

// Programs that know nothing of the suite call every method and read every property; a wrong
// type and numbers out of range are refused, and the mouse gets nothing for them.
TEST_F(AgentProcess, BusctlAndGdbusCallEveryMethodAndReadEveryProperty) {
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    const std::string busctl = "busctl --user call org.oblen.kx7.Tunelink /org/oblen/kx7/Agent "
                               "org.oblen.kx7.Agent1 ";
    const std::string gdbus = "gdbus call --session --dest org.oblen.kx7.Tunelink --object-path "
                              "/org/oblen/kx7/Agent --method org.oblen.kx7.Agent1.";
    for (const std::string& call :
         {busctl + "WriteAll", busctl + "ActivateProfile u 2", busctl + "WriteLighting",
          busctl + "WritePollingRates", busctl + "WriteButton uu 5 9", busctl + "UploadMacro u 0",
          busctl + "ClearMacroSlot u 19", busctl + "DeviceNotice u 1", gdbus + "WriteAll",
          gdbus + "ActivateProfile 3", gdbus + "WriteButton 1 1", gdbus + "ClearMacroSlot 0"}) {
        EXPECT_EQ(run(call), 0) << call;
    }
    std::string peek;
    m_sim->control({"peek", "0x2C", "1"}, &peek);
    EXPECT_EQ(peek, "02\n") << "gdbus made profile 3 the active one";
    for (const char* property : {"Connected", "ActiveProfile", "DpiStage", "PollingRate", "Busy",
                                 "FocusedApplication", "FocusBackend", "FocusProblem"}) {
        EXPECT_EQ(run("busctl --user get-property org.oblen.kx7.Tunelink /org/oblen/kx7/Agent "
                      "org.oblen.kx7.Agent1 " +
                      std::string(property)),
                  0)
            << property;
    }
    const std::string all = outputOf("gdbus call --session --dest org.oblen.kx7.Tunelink "
                                     "--object-path /org/oblen/kx7/Agent --method "
                                     "org.freedesktop.DBus.Properties.GetAll org.oblen.kx7.Agent1");
    EXPECT_NE(all.find("'ActiveProfile': <uint32 3>"), std::string::npos) << all;
    // Without a display the agent sees no focus, says so, and takes no reports of it either.
    EXPECT_NE(all.find("'FocusBackend': <'none'>"), std::string::npos) << all;
    EXPECT_EQ(all.find("'FocusProblem': <''>"), std::string::npos) << all;

    test::writeText(m_wire, "");
    const std::string refusals = (m_home / "refusals.txt").string();
    for (const std::string& call : {busctl + "ActivateProfile u 0", busctl + "ActivateProfile u 6",
                                    busctl + "WriteButton uu 1 10", busctl + "UploadMacro u 20",
                                    busctl + "ActivateProfile s 3", busctl + "WriteButton u 1",
                                    busctl + "FocusChanged s game"}) {
        const int status = std::system((call + " 2>>'" + refusals + "' >/dev/null").c_str());
        EXPECT_NE(WEXITSTATUS(status), 0) << call;
    }
    EXPECT_EQ(test::readText(m_wire), "") << "nothing reached the mouse";
    const std::string told = test::readText(refusals);
    EXPECT_NE(told.find("profile 6 does not exist: it must be 1-5"), std::string::npos) << told;
    EXPECT_NE(told.find("button 10 does not exist: it must be 1-9"), std::string::npos) << told;
    EXPECT_NE(told.find("macro slot 20 does not exist: it must be 0-19"), std::string::npos)
        << told;
    EXPECT_NE(told.find("follows the focus itself on this desktop (none)"), std::string::npos)
        << told;
}

TEST_F(AgentProcess, ActivatingAProfileFromTheCommandLine) {
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    ASSERT_EQ(run(tunectl("profile activate 3")), 0);
    std::string peek;
    m_sim->control({"peek", "0x2C", "1"}, &peek);
    EXPECT_EQ(peek, "02\n");
    ProfileSet files;
    ProfileFile::load(files, dataFolder());
    EXPECT_EQ(files.GroupID, 2) << "the files follow";
    EXPECT_EQ(outputOf(tunectl("profile")), "3\n");
    ASSERT_EQ(m_sim->control({"press", "profile", "5"}), 0);
    ASSERT_TRUE(m_reports.waitFor("ActiveProfile 5"));
    EXPECT_EQ(outputOf(tunectl("profile")), "5\n") << "the mouse's own profile, live";
    EXPECT_EQ(outputOf(tunectl("status")), "agent: running\nconfiguration program: running\n"
                                           "mouse: connected\nactive profile: 5\nDPI stage: " +
                                               std::to_string(files.profiles[4].DPI + 1) +
                                               "\npolling rate: 1000 Hz\nbusy: no\n");
    for (const char* wrong :
         {"profile activate 0", "profile activate 6", "profile activate x", "profile 3"}) {
        EXPECT_EQ(run(tunectl(wrong)), 2) << wrong;
    }
}

// A script following the mouse: each press is a line of JSON, as it happens.
TEST_F(AgentProcess, WatchPrintsEachPressAtOnce) {
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    const fs::path out = m_home / "watch.txt";
    test::ChildProcess watch({OBLEN_TUNECTL, "watch", "--json"}, out.string());
    // Its subscriptions are in place before a listener of ours sees the agent's answer to a
    // request it made after the watch started.
    std::this_thread::sleep_for(300ms);
    std::vector<double> delaysMs;
    for (int stage = 1; stage <= 5; ++stage) {
        const auto lineCount = lines(test::readText(out)).size();
        // Counted from when the emulator has sent the press: starting the control command takes
        // longer than the rest on a loaded machine, and says nothing about the watch.
        ASSERT_EQ(m_sim->control({"press", "dpi", std::to_string(stage)}), 0);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(waitUntil([&] { return lines(test::readText(out)).size() > lineCount; }));
        delaysMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        EXPECT_EQ(lines(test::readText(out)).back(),
                  "{\"event\":\"dpi-stage\",\"stage\":" + std::to_string(stage) + "}");
    }
    std::sort(delaysMs.begin(), delaysMs.end());
    // Polling would show as delays of its period; the margin is for a loaded machine.
    EXPECT_LT(delaysMs[2], 250.0) << "median from the press to the line";
    ASSERT_EQ(m_sim->control({"unplug"}), 0);
    EXPECT_TRUE(waitUntil(
        [&] { return lines(test::readText(out)).back() == "{\"event\":\"disconnected\"}"; }));
    EXPECT_EQ(watch.stop(), 0) << "Ctrl+C or kill ends it cleanly";
}

// Each change made on the mouse is one desktop notice, each replacing the one before; none
// while the configuration window is in front (it shows the change) or once the user turned
// them off. A write that does not reach the mouse is told whatever the switch says, unless the
// configuration program asked for it (its window tells it).
TEST_F(AgentProcess, ChangesOnTheMouseAndWritesThatFailAreDesktopNotices) {
    test::FakeNotificationServer server;
    ASSERT_TRUE(server.ready());
    startMouse();
    startAgent();
    ASSERT_TRUE(m_reports.waitFor("Connected true"));
    ProfileSet files;
    ProfileFile::load(files, dataFolder());
    const DpiStage& stage = files.profiles[2].DPIStageValue[1];
    ASSERT_EQ(stage.ValueX, stage.ValueY) << "the factory's stages have one resolution";
    const auto noticesAfter = [&](std::size_t count) {
        // Time for a second notice that must not come.
        std::this_thread::sleep_for(150ms);
        return waitUntil([&] { return server.calls().size() >= count; }) &&
               server.calls().size() == count;
    };

    const std::pair<std::vector<std::string>, std::string> presses[] = {
        {{"press", "profile", "3"}, "Profile 3"},
        {{"press", "dpi", "2"}, "Stage 2 · " + std::to_string(dpiOfCode(stage.ValueX)) + " DPI"},
        {{"press", "rate", "500"}, "Polling rate 500 Hz"},
        {{"press", "lighting", "2"}, "Lighting: Steady"},
    };
    for (std::size_t i = 0; i < std::size(presses); ++i) {
        const auto& [press, summary] = presses[i];
        ASSERT_EQ(m_sim->control(press), 0);
        ASSERT_TRUE(noticesAfter(i + 1)) << "one notice for " << summary;
        const test::NotifyCall call = server.calls()[i];
        EXPECT_EQ(call.summary, summary);
        EXPECT_EQ(call.body, "Changed on the mouse");
        EXPECT_EQ(call.category, "x-oblen-kx7.mouse");
        EXPECT_EQ(call.expireMs, 2000);
        EXPECT_EQ(call.replacesId, i == 0 ? 0u : server.calls()[0].id) << summary;
        EXPECT_EQ(call.appName, "Oblen KX7 Gaming Mouse");
        EXPECT_TRUE(call.icon.ends_with("/images/0409/oblen-kx7.png")) << call.icon;
    }
    std::size_t count = std::size(presses);

    // The agent learns of the window from its property's change signal, ahead of the press.
    m_config->setActive(true);
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(m_sim->control({"press", "dpi", "4"}), 0);
    ASSERT_TRUE(m_reports.waitFor("DpiStageChangedOnMouse 4"));
    EXPECT_TRUE(noticesAfter(count)) << "the window in front shows it";
    m_config->setActive(false);
    ASSERT_EQ(run(tunectl("notices off")), 0);
    ASSERT_EQ(m_sim->control({"press", "dpi", "3"}), 0);
    ASSERT_TRUE(m_reports.waitFor("DpiStageChangedOnMouse 3"));
    EXPECT_TRUE(noticesAfter(count)) << "turned off";

    // Unplugged during a full write: one notice with the reason, and one when the write is
    // finished at the mouse's return.
    test::writeText(m_wire, "");
    std::thread writer([&] { EXPECT_EQ(run(tunectl("apply")), 3); });
    EXPECT_TRUE(waitFor(m_wire, "set 16 02 F5"));
    ASSERT_EQ(m_sim->control({"unplug"}), 0);
    writer.join();
    ASSERT_TRUE(noticesAfter(++count));
    EXPECT_EQ(server.calls().back().summary, "Mouse not updated");
    EXPECT_EQ(server.calls().back().body,
              "The mouse was unplugged or refused a report. It does not hold the saved settings.");
    EXPECT_EQ(server.calls().back().category, "x-oblen-kx7.write");
    EXPECT_EQ(run(tunectl("profile activate 2")), 3);
    ASSERT_TRUE(noticesAfter(++count));
    EXPECT_EQ(server.calls().back().body,
              "No mouse is connected. The settings are saved, but the mouse does not have them.");
    // The configuration program's own request: its window says it.
    AgentProxy fromDeck(QString::fromLatin1(bus::kAgentService),
                        QString::fromLatin1(bus::kAgentPath),
                        QDBusConnection(QStringLiteral("fake-deck")));
    QDBusPendingReply<> refused = fromDeck.WriteAll();
    refused.waitForFinished();
    EXPECT_EQ(refused.error().name().toStdString(), bus::kErrorNoMouse);
    EXPECT_TRUE(noticesAfter(count));

    ASSERT_EQ(m_sim->control({"plug"}), 0);
    ASSERT_TRUE(noticesAfter(++count));
    EXPECT_EQ(server.calls().back().summary, "Mouse updated");
    EXPECT_EQ(server.calls().back().replacesId, server.calls()[0].id);
}

} // namespace
} // namespace oblen

// The listeners run their bus connections on threads of their own; Qt's bus needs the
// application object all the same.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
