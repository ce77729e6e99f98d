#include "tests/focus/FocusTestbed.h"

#include "settings/AppProfileFile.h"
#include "tests/support/WaitUntil.h"

#include <cstdlib>

namespace oblen::test {

namespace fs = std::filesystem;

// The agent's runtime folder is its own: the desktop has one in the same home. Past the agent's
// first start, which would open a configuration window that takes the focus.
FocusTestbed::FocusTestbed(const fs::path& home)
    : m_home(home, "agent-run"), m_agentLog(home / "agent.log") {
    AppProfileFile rules(m_home.data());
    rules.setEnabled(true);
    rules.setRule(kGame, kGameProfile);
    rules.setDefaultProfile(kDefaultProfile);
    m_mouse = std::make_unique<TunesimProcess>(
        OBLEN_TUNESIM, std::vector<std::string>{"--memory", (home / "mouse.bin").string()});
    m_reports = std::make_unique<AgentSignalLog>();
}

FocusTestbed::~FocusTestbed() {
    m_windows.clear();
    stopAgent();
}

bool FocusTestbed::startAgent() {
    // The agent needs no windows here; the focus it follows is the desktop's.
    const std::string platform =
        std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    m_agent = std::make_unique<ChildProcess>(std::vector<std::string>{OBLEN_TUNELINK},
                                             m_agentLog.string());
    if (platform.empty()) {
        ::unsetenv("QT_QPA_PLATFORM");
    } else {
        ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    }
    return pollUntil(
        [this] { return tunectl({"apps"}).exitCode == 0 && tunectl({"profile"}).exitCode == 0; });
}

int FocusTestbed::stopAgent() {
    return m_agent ? std::exchange(m_agent, nullptr)->stop() : -1;
}

bool FocusTestbed::openWindow(const std::string& appId, const std::string& platform) {
    m_windows.push_back(std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/env", "QT_QPA_PLATFORM=" + platform, OBLEN_FOCUS_CLIENT,
                                 appId},
        (m_home / (appId + ".log")).string()));
    return pollUntil(
        [&] {
            return tunectl({"apps", "focus"}).out == appId + "\n";
        },
        std::chrono::seconds(10));
}

bool FocusTestbed::mouseHolds(int profile) {
    // "tunesim peek" prints the byte in hex: the profile counted from 0.
    std::string expected = "00\n";
    expected[1] = static_cast<char>('0' + profile - 1);
    return pollUntil([&] {
        std::string out;
        return m_mouse->control({"peek", "0x2C", "1"}, &out) == 0 && out == expected;
    });
}

ProgramResult FocusTestbed::tunectl(std::vector<std::string> args) {
    args.insert(args.begin(), OBLEN_TUNECTL);
    return runProgram(args, kToolTimeout);
}

} // namespace oblen::test
