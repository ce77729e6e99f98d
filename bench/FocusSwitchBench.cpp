// Profiles that follow the focused application, against the emulated mouse on a real KDE
// desktop (kwin_wayland, virtual backend), where the agent's backend event is the call its
// KWin script makes: FocusChanged(appId). Side by side in one run:
// - from FocusChanged until the mouse holds the new profile (the emulated mouse's wire log has
//   the switch's five reports), the agent's 150 ms settle wait taken off;
// - the floor: one active-profile write, ActivateProfile, measured the same way.
// Then the agent's wake-ups while the focus stays where it is for ten seconds.
#include "bench/BenchHome.h"
#include "platform/BusNames.h"
#include "settings/AppProfileFile.h"
#include "tests/focus/FocusTestbed.h"
#include "tests/focus/KWinDesktop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RunProgram.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace oblen;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kSettleMs = 150;
constexpr int kRuns = 21;
constexpr std::size_t kSwitchReports = 5;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::size_t lineCount(const fs::path& file) {
    std::ifstream in(file);
    return static_cast<std::size_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// Sends one call of the agent's API without waiting for its answer.
void send(const QString& method, const QVariant& argument) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
        QString::fromLatin1(bus::kAgentInterface), method);
    call << argument;
    QDBusConnection::sessionBus().asyncCall(call);
}

// From the call until the mouse has the switch's reports, in ms.
double untilSwitched(const fs::path& wire, const QString& method, const QVariant& argument) {
    const std::size_t before = lineCount(wire);
    const auto start = Clock::now();
    send(method, argument);
    while (lineCount(wire) < before + kSwitchReports && msSince(start) < 5000) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const double ms = msSince(start);
    // The last report's reply, and the state the agent announces after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return ms;
}

// Context switches of every thread of a process so far: each is a wake-up or a preemption.
long contextSwitches(pid_t pid) {
    long total = 0;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos) {
                total += std::atol(line.substr(line.find(':') + 1).c_str());
            }
        }
    }
    return total;
}

} // namespace

int main(int argc, char** argv) {
    bench::runInSessionBus(argv);
    QCoreApplication application(argc, argv);
    const fs::path dir = bench::makeBenchHome("focus-bench");
    ::unsetenv("XDG_CONFIG_HOME");
    const fs::path data = dir / "Documents" / "Oblen KX7 Gaming Mouse";
    AppProfileFile rules(data);
    if (rules.setEnabled(true) != AppProfileFile::Change::Done ||
        rules.setRule(test::FocusTestbed::kGame, 4) != AppProfileFile::Change::Done ||
        rules.setRule(test::FocusTestbed::kEditor, 2) != AppProfileFile::Change::Done) {
        std::fprintf(stderr, "cannot write %s\n", rules.path().c_str());
        return 1;
    }

    test::KWinDesktop desktop;
    if (!desktop.ready()) {
        std::fprintf(stderr, "kwin_wayland did not start\n");
        return 1;
    }
    const fs::path wire = dir / "wire.log";
    test::ChildProcess sim({OBLEN_TUNESIM, "run", "--memory", (dir / "mem.bin").string(),
                            "--wire-log", wire.string()});
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    test::ChildProcess agent({OBLEN_TUNELINK}, (dir / "agent.log").string());
    const bool following = test::pollUntil(
        [] {
            return test::runProgram({OBLEN_TUNECTL, "apps"}).out.find("followed by: kwin\n") !=
                       std::string::npos &&
                   test::runProgram({OBLEN_TUNECTL, "profile"}).exitCode == 0;
        },
        std::chrono::seconds(15));
    if (!following) {
        std::fprintf(stderr, "the agent does not follow the focus through KWin\n");
        return 1;
    }

    std::vector<double> switches;
    std::vector<double> floors;
    const QString ids[] = {QString::fromLatin1(test::FocusTestbed::kGame),
                           QString::fromLatin1(test::FocusTestbed::kEditor)};
    for (int run = 0; run < kRuns; ++run) {
        switches.push_back(untilSwitched(wire, QStringLiteral("FocusChanged"), ids[run % 2]) -
                           kSettleMs);
        floors.push_back(untilSwitched(wire, QStringLiteral("ActivateProfile"),
                                       QVariant(uint(run % 2 ? 5 : 3))));
    }
    // The focus rests on the game, whose profile the mouse has: nothing is left to do.
    untilSwitched(wire, QStringLiteral("FocusChanged"), ids[0]);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long before = contextSwitches(agent.pid());
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const long wakeUps = contextSwitches(agent.pid()) - before;

    const double switchMs = median(switches);
    const double floorMs = median(floors);
    const double ratio = switchMs / floorMs;
    std::printf("Profiles by application against the emulated mouse on KWin (median of %d)\n",
                kRuns);
    std::printf("%-44s %8.2f ms   %-28s %8.2f ms   ratio %.3f (target <= 1.20: %s)\n",
                "FocusChanged to the mouse switched, - settle", switchMs, "floor: ActivateProfile",
                floorMs, ratio, ratio <= 1.2 ? "met" : "MISSED");
    std::printf("%-44s %8ld      (target 0: %s)\n", "agent wake-ups in 10 s, focus unchanged",
                wakeUps, wakeUps == 0 ? "met" : "MISSED");
    agent.stop();
    sim.stop();
    fs::remove_all(dir);
    return 0;
}
