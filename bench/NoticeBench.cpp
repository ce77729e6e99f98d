// The agent's desktop notices against the emulated mouse, in one run:
// - from a press on the mouse (the input report) to the notification server's Notify call,
//   beside the same press to the agent's own signal of it on the bus (the report's arrival as
//   every client sees it); median of 20 presses;
// - the idle agent's wake-ups in 10 s with the mouse connected and a notification server on
//   the bus: every notice comes from an event, nothing polls.
#include "bench/BenchHome.h"
#include "platform/AgentProxy.h"
#include "platform/BusNames.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FakeNotificationServer.h"
#include "tests/support/ProcessCpu.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace oblen;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs the event loop until done() holds, at most two seconds.
bool spinUntil(const std::function<bool()>& done,
               std::chrono::seconds limit = std::chrono::seconds(2)) {
    const auto end = Clock::now() + limit;
    while (!done() && Clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return done();
}

} // namespace

int main(int argc, char** argv) {
    bench::runInSessionBus(argv);
    QCoreApplication application(argc, argv);
    const fs::path dir = bench::makeBenchHome("notice-bench");
    test::FakeNotificationServer server;
    test::ChildProcess sim({OBLEN_TUNESIM, "run", "--memory", (dir / "mem.bin").string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    test::ChildProcess agent({OBLEN_TUNELINK});

    AgentProxy proxy(QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
                     QDBusConnection::sessionBus());
    std::optional<Clock::time_point> signalled;
    QObject::connect(&proxy, &AgentProxy::DpiStageChangedOnMouse,
                     [&](uint) { signalled = Clock::now(); });
    // The agent's start and the read-back: seconds on a loaded machine.
    if (!spinUntil([&] { return proxy.connected(); }, std::chrono::seconds(15))) {
        std::fprintf(stderr, "the agent did not connect to the emulated mouse\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // read back

    std::vector<double> toSignal, toNotify;
    for (int press = 0; press < 20; ++press) {
        const std::size_t notices = server.calls().size();
        signalled.reset();
        const auto start = Clock::now();
        test::ChildProcess control({OBLEN_TUNESIM, "press", "dpi", std::to_string(press % 5 + 1)});
        if (!spinUntil([&] { return signalled && server.calls().size() > notices; })) {
            std::fprintf(stderr, "press %d: no signal or no notice\n", press);
            continue;
        }
        toSignal.push_back(msBetween(start, *signalled));
        toNotify.push_back(msBetween(start, server.calls().back().arrived));
        control.wait(2000);
    }
    if (toNotify.empty()) {
        return 1;
    }

    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long before = test::wakeUpsOf(agent.pid());
    const double cpuBefore = test::cpuMsOf(agent.pid());
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const long wakeUps = test::wakeUpsOf(agent.pid()) - before;
    const double cpuMs = test::cpuMsOf(agent.pid()) - cpuBefore;

    std::printf("Desktop notices against the emulated mouse (median of %zu presses; one run)\n",
                toNotify.size());
    std::printf("%-34s %8.2f ms   %-34s %8.2f ms   (target <= 20 ms after the report: %s)\n",
                "press -> Notify call", median(toNotify), "press -> agent's signal on the bus",
                median(toSignal), median(toNotify) - median(toSignal) <= 20 ? "met" : "MISSED");
    std::printf("%-34s %8ld        (%.1f ms of CPU; target 0: %s)\n",
                "idle agent: wake-ups in 10 s", wakeUps, cpuMs, wakeUps == 0 ? "met" : "MISSED");
    agent.stop();
    sim.stop();
    fs::remove_all(dir);
    return 0;
}
