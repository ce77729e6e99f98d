// The agent's two long sequences against the emulated mouse, beside their floor: the pauses
// they must make plus the reports they hand over times the measured per-report round trip.
// Then the CPU an idle agent uses with the mouse connected.
#include "bench/BenchHome.h"
#include "device/DeviceConnection.h"
#include "device/sim/SimDeviceAccess.h"
#include "settings/ProfileFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProcessCpu.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace oblen;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Counts the reports handed over and times nothing else.
class CountingAccess final : public DeviceAccess {
  public:
    explicit CountingAccess(DeviceAccess& inner) : m_inner(inner) {}
    void configure(const DeviceConfig& c) override { m_inner.configure(c); }
    void setInputCallback(InputCallback cb) override { m_inner.setInputCallback(std::move(cb)); }
    bool start(NotifyCallback n) override { return m_inner.start(std::move(n)); }
    bool writeReport(uint16_t id, std::span<const uint8_t> r) override {
        ++reports;
        return m_inner.writeReport(id, r);
    }
    bool readReport(uint16_t id, std::span<uint8_t> b) override {
        ++reports;
        return m_inner.readReport(id, b);
    }
    long reports = 0;

  private:
    DeviceAccess& m_inner;
};

struct NoProgress final : ProgressSink {
    void show() override {}
    void setPosition(int) override {}
    void close() override {}
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int, char** argv) {
    bench::runInSessionBus(argv);
    const fs::path dir = bench::makeBenchHome("agent-bench");
    const fs::path dataFolder = dir / "Documents" / "Oblen KX7 Gaming Mouse";
    test::ChildProcess sim({OBLEN_TUNESIM, "run", "--memory", (dir / "mem.bin").string()});

    SimDeviceAccess sockets;
    CountingAccess access(sockets);
    NoProgress progress;
    std::atomic<int> arrivals = 0;
    DeviceConnection connection(access, dataFolder, ConnectionHooks{}, progress,
                                DeviceLink::sleepingPause());
    connection.open({}, [&](const DeviceState& s) { arrivals += s.state; });
    while (arrivals < 2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    connection.onNotification({1, 1, 0, kVendorUsagePage}); // the link: open, as after two arrivals

    // The per-report floor: a write, a read request and its reply, many times.
    DeviceLink link(
        access, [] { return uint16_t{1}; }, [](auto) {});
    const uint8_t data[2] = {0, 0};
    constexpr int kTrips = 2000;
    const auto tripStart = Clock::now();
    for (int i = 0; i < kTrips; ++i) {
        link.send(DeviceReport::write(ReportId::Short, 0x2C, data));
        link.read(ReportId::Short, 0x2C, 1);
    }
    const double perReportUs =
        std::chrono::duration<double, std::micro>(Clock::now() - tripStart).count() /
        (3.0 * kTrips);

    const auto measure = [&](const char* name, double pausesMs, auto&& sequence) {
        std::vector<double> times;
        long reports = 0;
        for (int run = 0; run < 7; ++run) {
            access.reports = 0;
            const auto start = Clock::now();
            sequence();
            times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            reports = access.reports;
        }
        const double floorMs = pausesMs + static_cast<double>(reports) * perReportUs / 1000.0;
        const double ms = median(times);
        std::printf("%-16s %8.1f ms  floor %8.1f ms (%4.0f ms pauses + %ld reports x %.1f us)  "
                    "ratio %.3f  (target <= 1.10: %s)\n",
                    name, ms, floorMs, pausesMs, reports, perReportUs, ms / floorMs,
                    ms / floorMs <= 1.10 ? "met" : "MISSED");
    };
    measure("SendAll2Mouse", 400, [&] { connection.SendAll2Mouse(); });
    measure("QueryAllFrMouse", 200, [&] { connection.QueryAllFrMouse(); });

    // An idle agent with the mouse connected, in the bench's home (no display: it starts no
    // configuration program, which would outlive the benchmark).
    test::ChildProcess agent({OBLEN_TUNELINK});
    std::this_thread::sleep_for(std::chrono::seconds(3)); // connected and read back
    const double before = test::cpuMsOf(agent.pid());
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double idleMs = test::cpuMsOf(agent.pid()) - before;
    std::printf("idle agent       %8.1f ms of CPU in 10 s  (target <= 10: %s)\n", idleMs,
                idleMs <= 10 ? "met" : "MISSED");
    agent.stop();
    sim.stop();
    fs::remove_all(dir);
    return 0;
}
