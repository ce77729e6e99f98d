// A lighting click in the configuration window, from the click to the emulated mouse taking the
// new lighting, beside its floor in the same run: a client that does only what the click must
// (write the lighting keys of the five profile files, send the agent one 1251) to the same
// agent and mouse. Both are timed to the mouse's report of the displayed profile's lighting in
// its wire log; its memory is checked after every run.
#include "ChildProcess.h"
#include "DBusMessageSender.h"
#include "DeviceReport.h"
#include "MemoryMap.h"
#include "ProfileFile.h"
#include "ProtocolCodec.h"
#include "SharedFlags.h"
#include "TunesimProcess.h"
#include "WireFormat.h"
#include "XPointer.h"
#include "XvfbServer.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using namespace oblen;

constexpr int kRuns = 31;
// Each run the window's click sets one mode and the floor the other, so that both change the
// displayed profile's file and the mouse's lighting every time.
constexpr int kClickedMode = 0;
constexpr int kWrittenMode = 2;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool waitFor(const std::function<bool()>& done, double timeoutMs = 20000) {
    const auto start = Clock::now();
    while (!done()) {
        if (msSince(start) > timeoutMs) {
            return false;
        }
        QThread::usleep(100);
    }
    return true;
}

// What the emulated mouse logs from a given moment on, read as it grows.
class WireLog {
  public:
    explicit WireLog(const fs::path& file) : m_fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~WireLog() { ::close(m_fd); }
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

int mouseMode(const test::TunesimProcess& sim, int profile) {
    std::string out;
    sim.control({"peek", std::to_string(MemoryMap::lighting(profile)), "7"}, &out);
    ProfileRecord lighting;
    lighting.LedMode1 = -1;
    decodeLighting(parseHexBytes(out.substr(0, out.find('\n'))).value_or(std::vector<uint8_t>{}),
                   lighting);
    return lighting.LedMode1;
}

QRgb pixel(int x, int y) {
    return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0);
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        ::execlp("dbus-run-session", "dbus-run-session", "--", argv[0],
                 static_cast<char*>(nullptr));
        std::perror("dbus-run-session");
        return 1;
    }
    test::XvfbServer server;
    if (!server.running()) {
        std::fprintf(stderr, "no Xvfb\n");
        return 1;
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication application(argc, argv);
    ::unsetenv("QT_QPA_PLATFORM");

    std::string pattern = (fs::temp_directory_path() / "oblen-lighting-bench-XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    ::setenv("HOME", dir.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("TUNELINK_DEVICE", "sim", 1);
    const fs::path data = dir / "Documents" / "Oblen KX7 Gaming Mouse";
    fs::create_directories(data / "MacroDB");
    SharedFlags(data).setFirstOpen(true);
    int failures = 0;
    {
        test::PrivateRuntime runtime(dir / "run");
        const fs::path wire = dir / "wire.log";
        test::TunesimProcess sim(
            OBLEN_TUNESIM, {"--memory", (dir / "mem.bin").string(), "--wire-log", wire.string()});
        test::ChildProcess agent({OBLEN_TUNELINK}, (dir / "agent.log").string());
        waitFor([&] { return SharedFlags(data).device(); });
        test::ChildProcess deck({OBLEN_TUNEDECK}, (dir / "deck.log").string());
        if (!waitFor([] { return pixel(400, 300) != qRgb(0, 0, 0); })) {
            std::fprintf(stderr, "tunedeck did not show\n");
            return 1;
        }
        QThread::msleep(1000);
        test::XPointer pointer(server.display());
        pointer.clickAt(483, 172); // the lighting page
        QThread::msleep(500);

        ProfileSet set;
        ProfileFile::load(set, data);
        const int profile = set.GroupID;
        // The report that writes the displayed profile's lighting, whatever its bytes.
        const std::string lightingWrite = wireLogLine(
            "set",
            DeviceReport::make(ReportId::Short, cmdWrite, MemoryMap::lighting(profile), 6).span());
        WireLog log(wire);
        DBusMessageSender sender;

        std::vector<double> clicks, floors;
        const auto timed = [&](int mode, const std::function<void()>& start) {
            log.skipToEnd();
            const auto begin = Clock::now();
            start();
            const bool seen = waitFor([&] { return log.holds(lightingWrite); });
            const double ms = msSince(begin);
            // Past the whole write: the window takes input again and the mouse holds it all.
            QThread::msleep(200);
            if (!seen || mouseMode(sim, profile) != mode) {
                std::fprintf(stderr, "mode %d did not reach the mouse\n", mode);
                ++failures;
            }
            return ms;
        };
        for (int run = 0; run < kRuns; ++run) {
            pointer.moveTo(175 + 150 * kClickedMode, 223);
            clicks.push_back(timed(kClickedMode, [&] { pointer.click(); }));

            ProfileFile::load(set, data);
            set.profiles[profile].LedMode1 = kWrittenMode;
            floors.push_back(timed(kWrittenMode, [&] {
                ProfileFile::writeLighting(set, data);
                sender.post(BusPeer::Agent, kMsgWriteLighting, 0, 0);
            }));
        }
        const double click = median(clicks), floor = median(floors);
        std::printf("lighting click to the mouse %8.2f ms  floor %8.2f ms  ratio %.3f  (target "
                    "<= 1.25: %s)\n",
                    click, floor, click / floor, click / floor <= 1.25 ? "met" : "MISSED");
    }
    fs::remove_all(dir);
    return failures == 0 ? 0 : 1;
}
