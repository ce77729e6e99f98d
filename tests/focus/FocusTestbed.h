#pragma once

#include "tests/support/AgentSignalLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/TunesimProcess.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace oblen::test {

// How long tunectl and the desktops' command line tools may take before they count as hung.
inline constexpr std::chrono::seconds kToolTimeout{10};

// The emulated mouse and the agent, as a desktop session runs it, for the tests of profiles
// that follow the focused application: the rules give kGame profile 4 and every other
// application the default, profile 2. The test starts its desktop first and points DISPLAY or
// WAYLAND_DISPLAY at it; the agent runs without windows of its own.
class FocusTestbed {
  public:
    static constexpr char kGame[] = "org.example.Game";
    static constexpr char kEditor[] = "org.example.Editor";
    static constexpr int kGameProfile = 4;
    static constexpr int kDefaultProfile = 2;

    // home: the HOME the desktop runs with, shared with the agent.
    explicit FocusTestbed(const std::filesystem::path& home);
    ~FocusTestbed();

    // Starts the agent; false when it does not answer on the bus.
    bool startAgent();
    // Ends the agent; its exit code.
    int stopAgent();
    // Opens a window of the test application appId (a Qt client on the platform named, "xcb"
    // or "wayland") and waits until the agent sees it focused, as a new window is.
    bool openWindow(const std::string& appId, const std::string& platform);
    // Whether the emulated mouse's active profile becomes profile (1-5) within five seconds.
    bool mouseHolds(int profile);
    // tunectl with these arguments.
    ProgramResult tunectl(std::vector<std::string> args);
    AgentSignalLog& reports() { return *m_reports; }
    const std::filesystem::path& agentLog() const { return m_agentLog; }

  private:
    ProgramHome m_home;
    std::filesystem::path m_agentLog;
    std::unique_ptr<TunesimProcess> m_mouse;
    std::unique_ptr<AgentSignalLog> m_reports;
    std::unique_ptr<ChildProcess> m_agent;
    std::vector<std::unique_ptr<ChildProcess>> m_windows;
};

} // namespace oblen::test
