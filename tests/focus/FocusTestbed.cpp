#include "tests/focus/FocusTestbed.h"

#include "settings/AppProfileFile.h"
#include "settings/SharedFlags.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace oblen::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

ProgramResult runProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        std::vector<char*> args;
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    ProgramResult result;
    const auto end = Clock::now() + timeout;
    pollfd wait{fds[0], POLLIN, 0};
    char buffer[4096];
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        result.out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        // Still running after the time given (or it closed its output early): one more
        // moment, then it is ended.
        std::this_thread::sleep_for(100ms);
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return result;
        }
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

FocusTestbed::FocusTestbed(const fs::path& home)
    : m_home(home), m_agentLog(home / "agent.log"), m_runtime(home / "agent-run") {
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("TUNELINK_DEVICE", "sim", 1);
    ::setenv("OBLEN_DEBUG", "1", 1);
    const fs::path data = home / "Documents" / "Oblen KX7 Gaming Mouse";
    fs::create_directories(data / "MacroDB");
    // Not the first start: the agent opens no configuration window, which would take the focus.
    SharedFlags(data).setFirstOpen(true);
    AppProfileFile rules(data);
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
    return waitUntil(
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
    return waitUntil(
        [&] {
            return tunectl({"apps", "focus"}).out == appId + "\n";
        },
        std::chrono::seconds(10));
}

bool FocusTestbed::mouseHolds(int profile) {
    // "tunesim peek" prints the byte in hex: the profile counted from 0.
    std::string expected = "00\n";
    expected[1] = static_cast<char>('0' + profile - 1);
    return waitUntil([&] {
        std::string out;
        return m_mouse->control({"peek", "0x2C", "1"}, &out) == 0 && out == expected;
    });
}

ProgramResult FocusTestbed::tunectl(std::vector<std::string> args) {
    args.insert(args.begin(), OBLEN_TUNECTL);
    return runProgram(args);
}

} // namespace oblen::test
