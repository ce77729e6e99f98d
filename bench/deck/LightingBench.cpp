// A lighting click in the configuration window, from the click to the emulated mouse taking the
// new lighting, beside its floor in the same run: a client that does only what the click must
// (write the lighting keys of the five profile files, ask the agent for WriteLighting) to the same
// agent and mouse. Both are timed to the mouse's report of the displayed profile's lighting in
// its wire log; its memory is checked after every run. A click is timed from the release that
// ends it, as a hand's click is pressed a moment before; the floor likewise starts that moment
// after its preparation (reading the files for its set), so that neither starts straight from
// work just done. A click on a plain Qt button in a bare window, timed to its clicked signal,
// shows what the click itself costs on the X server used.
#include "bench/deck/BenchClock.h"
#include "bench/deck/BenchDesktop.h"
#include "device/DeviceReport.h"
#include "device/MemoryMap.h"
#include "device/ProtocolCodec.h"
#include "device/WireFormat.h"
#include "platform/AgentProxy.h"
#include "platform/BusNames.h"
#include "settings/ProfileFile.h"
#include "settings/SharedFlags.h"
#include "tests/config/XPointer.h"
#include "tests/support/ChildProcess.h"

#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace oblen;
using namespace oblen::bench;

constexpr int kRuns = 31;
// How long a hand holds a button down.
constexpr int kPressMs = 80;
// Each run the window's click sets one mode and the floor the other, so that both change the
// displayed profile's file and the mouse's lighting every time.
constexpr int kClickedMode = 0;
constexpr int kWrittenMode = 2;
// Where the first lighting mode button lies, and the page's tab.
constexpr QPoint kModeButton(175, 223);
constexpr QPoint kLightingTab(483, 172);

bool windowShown() {
    return waitFor([] { return pixel(400, 300) != qRgb(0, 0, 0); });
}

// A click's press, held for a hand's moment; what its release sets off is what is timed.
void press(test::XPointer& pointer) {
    pointer.press();
    QThread::msleep(kPressMs);
}

// A log another program appends to, read as it grows from a given moment on.
class GrowingFile {
  public:
    explicit GrowingFile(const fs::path& file)
        : m_fd(::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600)) {}
    ~GrowingFile() { ::close(m_fd); }
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    void skipToEnd() {
        m_offset = ::lseek(m_fd, 0, SEEK_END);
        m_seen.clear();
    }
    bool holds(const std::string& text) {
        char buffer[4096];
        for (ssize_t n; (n = ::pread(m_fd, buffer, sizeof buffer, m_offset)) > 0; m_offset += n) {
            m_seen.append(buffer, static_cast<std::size_t>(n));
        }
        return m_seen.find(text) != std::string::npos;
    }

  private:
    int m_fd;
    off_t m_offset = 0;
    std::string m_seen;
};

// From start() to the log holding the text; -1 when it never did.
double timeTo(GrowingFile& log, const std::string& text, const std::function<void()>& start) {
    log.skipToEnd();
    const auto begin = Clock::now();
    start();
    return waitFor([&] { return log.holds(text); }, 20000, 100) ? msSince(begin) : -1;
}

int mouseMode(const test::TunesimProcess& sim, int profile) {
    std::string out;
    sim.control({"peek", std::to_string(MemoryMap::lighting(profile)), "7"}, &out);
    ProfileRecord lighting;
    lighting.LedMode1 = -1;
    decodeLighting(parseHexBytes(out.substr(0, out.find('\n'))).value_or(std::vector<uint8_t>{}),
                   lighting);
    return lighting.LedMode1;
}

void report(const char* what, double value, double floor) {
    const double ratio = value / floor;
    std::printf("%-34s %6.2f ms  floor %6.2f ms  ratio %.3f  (target <= 1.25: %s)\n", what, value,
                floor, ratio, ratio <= 1.25 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    const bench::BenchDesktop desktop(argc, argv, "oblen-lighting-bench");
    if (!desktop.running()) {
        return 1;
    }
    const fs::path dir = desktop.home();
    const fs::path data = desktop.data();
    test::XPointer pointer(desktop.display());

    std::vector<double> bareClicks;
    {
        const fs::path clicks = dir / "clicks.log";
        GrowingFile log(clicks);
        test::ChildProcess bare({OBLEN_BARE_BUTTON, clicks.string()});
        if (!windowShown()) {
            std::fprintf(stderr, "the bare button did not show\n");
            return 1;
        }
        pointer.moveTo(kModeButton.x(), kModeButton.y());
        for (int run = 0; run < kRuns; ++run) {
            press(pointer);
            bareClicks.push_back(timeTo(log, "click", [&] { pointer.release(); }));
            QThread::msleep(100);
        }
        bare.stop();
        waitFor([] { return pixel(400, 300) == qRgb(0, 0, 0); });
    }

    const fs::path wire = dir / "wire.log";
    test::TunesimProcess sim(OBLEN_TUNESIM,
                             {"--memory", (dir / "mem.bin").string(), "--wire-log", wire.string()});
    test::ChildProcess agent({OBLEN_TUNELINK}, (dir / "agent.log").string());
    waitFor([&] { return SharedFlags(data).device(); });
    test::ChildProcess deck({OBLEN_TUNEDECK}, (dir / "deck.log").string());
    if (!windowShown()) {
        std::fprintf(stderr, "tunedeck did not show\n");
        return 1;
    }
    QThread::msleep(1000);
    pointer.clickAt(kLightingTab.x(), kLightingTab.y());
    QThread::msleep(500);

    ProfileSet set;
    ProfileFile::load(set, data);
    const int profile = set.GroupID;
    // The report that writes the displayed profile's lighting, whatever its bytes.
    const std::string lightingWrite = wireLogLine(
        "set",
        DeviceReport::make(ReportId::Short, cmdWrite, MemoryMap::lighting(profile), 6).span());
    GrowingFile log(wire);
    AgentProxy agentApi(QString::fromLatin1(bus::kAgentService),
                        QString::fromLatin1(bus::kAgentPath), QDBusConnection::sessionBus());
    int failures = 0;
    const auto check = [&](int mode) {
        // Past the whole write: the window takes input again and the mouse holds it all.
        QThread::msleep(200);
        if (mouseMode(sim, profile) != mode) {
            std::fprintf(stderr, "mode %d did not reach the mouse\n", mode);
            ++failures;
        }
    };
    std::vector<double> clicks, floors;
    for (int run = 0; run < kRuns; ++run) {
        pointer.moveTo(kModeButton.x(), kModeButton.y());
        press(pointer);
        clicks.push_back(timeTo(log, lightingWrite, [&] { pointer.release(); }));
        check(kClickedMode);

        ProfileFile::load(set, data);
        set.profiles[profile].LedMode1 = kWrittenMode;
        QThread::msleep(kPressMs); // the same moment as a click's press
        floors.push_back(timeTo(log, lightingWrite, [&] {
            ProfileFile::writeLighting(set, data);
            // Asked without waiting for the answer, as the window asks.
            agentApi.WriteLighting();
        }));
        check(kWrittenMode);
    }
    report("lighting click to the mouse", median(clicks), median(floors));
    std::printf("%-34s %6.2f ms\n", "a click on a bare Qt button", median(bareClicks));
    return failures == 0 ? 0 : 1;
}
