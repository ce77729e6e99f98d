// Times writing and reading the five profile files against their floor: moving the same
// final bytes with nothing but the system calls (write: temporary file, fsync, rename;
// read: open and read). Set OBLEN_BENCH_DIR to measure on another file system.
#include "settings/ProfileFile.h"
#include "settings/ProfileSet.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace oblen;

fs::path g_dir;
ProfileSet g_sets[2];
std::string g_bytes[2][kProfileCount];

ProfileSet makeSet(int variant) {
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    for (auto& r : set.profiles) {
        r.PollingRate = variant ? 2 : 1;
        r.buttons[0].MacroName = variant ? "Reload" : "";
    }
    return set;
}

std::string slurp(const fs::path& path) {
    std::string content;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[16384];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

void setUp() {
    const char* base = std::getenv("OBLEN_BENCH_DIR");
    std::string pattern =
        (fs::path(base ? base : fs::temp_directory_path().c_str()) / "oblen-bench-XXXXXX").string();
    g_dir = ::mkdtemp(pattern.data());
    for (int v = 0; v < 2; ++v) {
        g_sets[v] = makeSet(v);
        ProfileFile::writeAll(g_sets[v], g_dir);
        for (int i = 0; i < kProfileCount; ++i) {
            g_bytes[v][i] = slurp(ProfileFile::path(g_dir, i));
        }
    }
}

void BM_WriteAll(benchmark::State& state) {
    int v = 0;
    for (auto _ : state) {
        v ^= 1;
        benchmark::DoNotOptimize(ProfileFile::writeAll(g_sets[v], g_dir));
    }
}

void BM_WriteAllFloor(benchmark::State& state) {
    int v = 0;
    for (auto _ : state) {
        v ^= 1;
        for (int i = 0; i < kProfileCount; ++i) {
            const fs::path path = ProfileFile::path(g_dir, i);
            const fs::path temp = path.string() + ".floor";
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            benchmark::DoNotOptimize(::write(fd, g_bytes[v][i].data(), g_bytes[v][i].size()));
            ::fsync(fd);
            ::close(fd);
            ::rename(temp.c_str(), path.c_str());
        }
    }
}

void BM_ReadAll(benchmark::State& state) {
    ProfileSet set;
    for (auto _ : state) {
        ProfileFile::load(set, g_dir);
        benchmark::DoNotOptimize(set);
    }
}

void BM_ReadAllFloor(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kProfileCount; ++i) {
            benchmark::DoNotOptimize(slurp(ProfileFile::path(g_dir, i)));
        }
    }
}

BENCHMARK(BM_WriteAll)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WriteAllFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadAllFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Keeps each benchmark's time per iteration so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            m_timeUs[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* label, const std::string& name, const std::string& floor,
                    double target) const {
        const auto a = m_timeUs.find(name);
        const auto b = m_timeUs.find(floor);
        if (a == m_timeUs.end() || b == m_timeUs.end() || b->second <= 0) {
            return;
        }
        const double ratio = a->second / b->second;
        std::printf("%-10s %9.1f us  floor %9.1f us  ratio %.2f  (target <= %.0f: %s)\n", label,
                    a->second, b->second, ratio, target, ratio <= target ? "met" : "MISSED");
    }

  private:
    std::map<std::string, double> m_timeUs;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    setUp();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nfiles in %s\n", g_dir.c_str());
    reporter.printRatio("write-all", "BM_WriteAll/real_time", "BM_WriteAllFloor/real_time", 2);
    reporter.printRatio("read-all", "BM_ReadAll/real_time", "BM_ReadAllFloor/real_time", 3);
    std::error_code error;
    fs::remove_all(g_dir, error);
    benchmark::Shutdown();
    return 0;
}
