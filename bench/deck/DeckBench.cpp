// The configuration program beside its floors, on a private X server and bus with the
// emulated mouse and the real agent:
// - start to the first painted frame, and resident memory once shown, against a bare
//   frameless window of the same size that paints one picture;
// - a full apply, from the click to the window taking input again, against the agent's own
//   full write as `tunectl send 1246` gets it.
#include "bench/deck/BenchClock.h"
#include "bench/deck/BenchDesktop.h"
#include "settings/SharedFlags.h"
#include "tests/config/XPointer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TunesimProcess.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace oblen::bench;
using oblen::test::ChildProcess;

constexpr int kRuns = 11;

double residentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

struct Start {
    double firstFrameMs;
    double residentMb;
};

// Starts a window program and times it to its first frame on the screen (the root window is
// black until then); its memory is read once it has settled.
Start startWindow(const std::vector<std::string>& argv, const fs::path& log) {
    const auto start = Clock::now();
    ChildProcess process(argv, log.string());
    if (!waitFor([] { return pixel(400, 300) != qRgb(0, 0, 0); })) {
        std::fprintf(stderr, "%s did not show\n", argv[0].c_str());
        std::exit(1);
    }
    const double ms = msSince(start);
    QThread::msleep(1000);
    const double mb = residentMb(process.pid());
    process.stop();
    waitFor([] { return pixel(400, 300) == qRgb(0, 0, 0); });
    return {ms, mb};
}

void report(const char* what, double value, double floor, const char* unit, double target) {
    const double ratio = value / floor;
    std::printf("%-28s %8.1f %s  floor %8.1f %s  ratio %.3f  (target <= %.2f: %s)\n", what, value,
                unit, floor, unit, ratio, target, ratio <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    const oblen::bench::BenchDesktop desktop(argc, argv, "oblen-deck-bench");
    if (!desktop.running()) {
        return 1;
    }
    ::setenv("OBLEN_DEBUG", "1", 1);
    const fs::path dir = desktop.home();
    const fs::path data = desktop.data();
    {
        oblen::test::TunesimProcess sim(OBLEN_TUNESIM, {"--memory", (dir / "mem.bin").string()});
        ChildProcess agent({OBLEN_TUNELINK}, (dir / "agent.log").string());
        // The agent has read the mouse once the connection flag says so.
        waitFor([&] { return oblen::SharedFlags(data).device(); });

        std::vector<Start> deck, bare;
        for (int run = 0; run < kRuns; ++run) {
            bare.push_back(startWindow(
                {OBLEN_BARE_WINDOW, OBLEN_SKIN_ROOT "/images/0409/background/cfgMainback.png"},
                dir / "bare.log"));
            deck.push_back(startWindow({OBLEN_TUNEDECK}, dir / "deck-start.log"));
        }
        const auto medianOf = [](const std::vector<Start>& starts, double Start::*field) {
            std::vector<double> values;
            for (const Start& s : starts) {
                values.push_back(s.*field);
            }
            return median(values);
        };
        report("start to first frame", medianOf(deck, &Start::firstFrameMs),
               medianOf(bare, &Start::firstFrameMs), "ms", 1.5);
        report("resident memory", medianOf(deck, &Start::residentMb),
               medianOf(bare, &Start::residentMb), "MB", 1.5);

        // The full apply through the window: the click on apply, then clicks on the second tab
        // until one is taken (the mouse picture of page 1 gives way to page 2).
        ChildProcess window({OBLEN_TUNEDECK}, (dir / "deck.log").string());
        if (!waitFor([] { return pixel(400, 300) != qRgb(0, 0, 0); })) {
            std::fprintf(stderr, "tunedeck did not show\n");
            return 1;
        }
        QThread::msleep(500);
        oblen::test::XPointer pointer(desktop.display());
        const QRgb pageOne = pixel(180, 400);
        std::vector<double> applies;
        for (int run = 0; run < kRuns; ++run) {
            pointer.moveTo(695, 573);
            const auto start = Clock::now();
            pointer.click();
            pointer.moveTo(318, 172);
            double takenMs = -1;
            while (takenMs < 0 && msSince(start) < 60000) {
                const double clickedMs = msSince(start);
                pointer.click();
                QThread::usleep(1000);
                if (pixel(180, 400) != pageOne) {
                    takenMs = clickedMs;
                }
            }
            applies.push_back(takenMs);
            pointer.clickAt(153, 172);
            waitFor([&] { return pixel(180, 400) == pageOne; });
        }
        std::vector<double> sends;
        for (int run = 0; run < kRuns; ++run) {
            const auto start = Clock::now();
            ChildProcess tunectl({OBLEN_TUNECTL, "send", "1246"});
            tunectl.wait(60000);
            sends.push_back(msSince(start));
        }
        report("apply, click to input", median(applies), median(sends), "ms", 1.05);
    }
    return 0;
}
