// One write and one read (a read request and its reply) to the mouse: in process against the
// model, and over the emulated mouse's socket. The socket figure is the per-report floor of
// the agent's sequences against the emulated mouse.
#include "device/DeviceLink.h"
#include "device/sim/SimDeviceAccess.h"
#include "sim/ModelDeviceAccess.h"
#include "sim/MouseModel.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace oblen;

void roundTrips(benchmark::State& state, DeviceAccess& access) {
    DeviceLink link(
        access, [] { return uint16_t{1}; }, [](auto) {});
    const uint8_t data[2] = {3, 0};
    for (auto _ : state) {
        link.send(DeviceReport::write(ReportId::Short, 0x2C, data));
        benchmark::DoNotOptimize(link.read(ReportId::Short, 0x2C, 1));
    }
    // One write plus a read request and its reply: three reports handed over.
    state.counters["per_report_us"] =
        benchmark::Counter(3.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ModelInProcess(benchmark::State& state) {
    MouseModel model;
    ModelDeviceAccess access(model);
    roundTrips(state, access);
}

void BM_SimSocket(benchmark::State& state) {
    // A private runtime folder, so that the benchmark's emulator is its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "oblen-bench-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    const pid_t sim = ::fork();
    if (sim == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(OBLEN_TUNESIM, OBLEN_TUNESIM, "run", "--memory", (dir / "memory.bin").c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    {
        SimDeviceAccess access;
        std::atomic<int> arrived = 0;
        access.start([&](const DeviceState& s) { arrived += s.state; });
        for (int wait = 0; wait < 500 && arrived < 2; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (arrived < 2) {
            state.SkipWithError("the emulated mouse did not start");
        } else {
            roundTrips(state, access);
        }
    }
    ::kill(sim, SIGTERM);
    ::waitpid(sim, nullptr, 0);
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_ModelInProcess)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimSocket)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
