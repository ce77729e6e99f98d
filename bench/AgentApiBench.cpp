// The agent's API against the emulated mouse, each figure beside its floor, in one run:
// - a property read while a full write runs, beside the same read with the agent idle;
// - "tunectl profile activate N" from its start until the mouse has the five reports of the
//   switch (the emulated mouse's wire log shows them), beside the floor of that write: the
//   same five reports sent straight to the mouse, plus a client that starts, makes one call
//   to the agent and ends ("tunectl send 1196").
#include "bench/BenchHome.h"
#include "device/DeviceLink.h"
#include "device/DeviceProtocol.h"
#include "device/sim/SimDeviceAccess.h"
#include "platform/AgentProxy.h"
#include "platform/BusNames.h"
#include "tests/support/ChildProcess.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work();
        times.push_back(msSince(start));
    }
    return median(times);
}

std::size_t lineCount(const fs::path& file) {
    std::ifstream in(file);
    return static_cast<std::size_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

int runQuietly(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads a property of the agent, waiting for the answer.
bool readConnected() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(bus::kAgentInterface) << QStringLiteral("Connected");
    return QDBusConnection::sessionBus().call(get, QDBus::Block, 5000).type() ==
           QDBusMessage::ReplyMessage;
}

void print(const char* name, double ms, const char* floorName, double floorMs, double target) {
    const double ratio = ms / floorMs;
    std::printf("%-34s %8.2f ms   %-34s %8.2f ms   ratio %.3f (target <= %.2f: %s)\n", name, ms,
                floorName, floorMs, ratio, target, ratio <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    bench::runInSessionBus(argv);
    QCoreApplication application(argc, argv);
    const fs::path dir = bench::makeBenchHome("api-bench");
    const fs::path wire = dir / "wire.log";
    test::ChildProcess sim({OBLEN_TUNESIM, "run", "--memory", (dir / "mem.bin").string(),
                            "--wire-log", wire.string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // The floor's reports, straight to the emulated mouse while no agent runs.
    double reportsMs = 0;
    {
        SimDeviceAccess access;
        std::atomic<int> arrivals = 0;
        access.start([&](const DeviceState& state) { arrivals += state.state; });
        while (arrivals < 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        DeviceLink link(
            access, [] { return uint16_t{1}; }, [](auto) {});
        ProfileSet set;
        int profile = 0;
        reportsMs = medianMs(21, [&] {
            set.GroupID = profile++ % kProfileCount;
            DeviceProtocol::writeActiveProfile(link, set, DeviceProtocol::ApplyAfter::Yes);
            DeviceProtocol::apply(link, DeviceProtocol::kApplyLighting);
            DeviceProtocol::apply(link, DeviceProtocol::kApplyDpi);
            DeviceProtocol::apply(link, DeviceProtocol::kApplyPollingRate);
        });
    }

    test::ChildProcess agent({OBLEN_TUNELINK});
    for (int attempt = 0; attempt < 300 && runQuietly(std::string(OBLEN_TUNECTL) + " profile") != 0;
         ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string tunectl = OBLEN_TUNECTL;
    const double clientMs = medianMs(11, [&] { runQuietly(tunectl + " send 1196"); });
    int profile = 1;
    std::vector<double> activations;
    for (int run = 0; run < 11; ++run) {
        profile = profile % kProfileCount + 1;
        const auto before = lineCount(wire);
        const auto start = Clock::now();
        test::ChildProcess command({OBLEN_TUNECTL, "profile", "activate", std::to_string(profile)});
        while (lineCount(wire) < before + 5 && msSince(start) < 5000) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        activations.push_back(msSince(start));
        if (command.wait(5000) != 0) {
            std::fprintf(stderr, "tunectl profile activate %d failed\n", profile);
        }
    }
    const double activateMs = median(activations);

    // A property read while the agent writes the whole configuration into the mouse.
    const double idleGetMs = medianMs(21, [] { readConnected(); });
    AgentProxy proxy(QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
                     QDBusConnection::sessionBus());
    std::vector<double> duringWrite;
    for (int run = 0; run < 11; ++run) {
        QDBusPendingCall write = proxy.WriteAll();
        // Well into the write: its first pause alone lasts 100 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto start = Clock::now();
        readConnected();
        duringWrite.push_back(msSince(start));
        write.waitForFinished();
        if (write.isError()) {
            std::fprintf(stderr, "the full write failed: %s\n",
                         qPrintable(write.error().message()));
        }
    }

    std::printf("Agent API against the emulated mouse (median; one run, side by side)\n");
    std::printf("%-34s %8.2f ms   %-34s %8.2f ms   (target <= 20 ms: %s)\n",
                "Get(Connected) during a full write", median(duringWrite), "Get(Connected), idle",
                idleGetMs, median(duringWrite) <= 20 ? "met" : "MISSED");
    print("tunectl profile activate", activateMs, "floor: client + 5 reports", clientMs + reportsMs,
          1.2);
    std::printf("  (floor parts: tunectl send 1196 %.2f ms, the write's 5 reports %.2f ms)\n",
                clientMs, reportsMs);
    agent.stop();
    sim.stop();
    fs::remove_all(dir);
    return 0;
}
