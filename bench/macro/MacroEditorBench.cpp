// The macro editor's Stop against the agent's own upload, on a private X server and bus with
// the emulated mouse and the real agent: from the click on Stop (after a recorded key) to the
// macro's slot reaching the mouse, against `tunectl send 5396 SLOT 0` from its start to the
// same moment. Both end when the emulated mouse logs the slot's write; the runs alternate.
#include "ChildProcess.h"
#include "DBusMessageSender.h"
#include "MacroEditor.h"
#include "MacroLibrary.h"
#include "ProgramThread.h"
#include "SharedFlags.h"
#include "SkinListBox.h"
#include "TempDir.h"
#include "TunesimProcess.h"
#include "XKeyRecorder.h"
#include "XKeyboard.h"
#include "XPointer.h"
#include "XvfbServer.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/input-event-codes.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using oblen::test::onProgramThread;

constexpr int kRuns = 11;
// Where Start and Stop lie in the editor.
constexpr QPoint kStart(374, 491);
constexpr QPoint kStop(467, 491);
// The write of slot 0 as the wire log shows it: report 4, write, address 0x0478, 200 bytes.
constexpr const char* kSlotWrite = "set 1024 04 F3 78 04 C8";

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
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool slotWritten(const fs::path& wire) {
    return readAll(wire).find(kSlotWrite) != std::string::npos;
}

struct Figures {
    std::vector<double> stops;
    std::vector<double> sends;
    const char* failure = nullptr;
};

// The hand on its own thread: records a key, clicks Stop and times it; lets tunectl send the
// same upload and times that; in turns; then closes the editor.
void measure(const std::string& display, const fs::path& wire, Figures& figures) {
    oblen::test::XPointer pointer(display);
    oblen::test::XKeyboard keyboard(display);
    oblen::MacroEditor* editor = nullptr;
    waitFor([&] {
        editor = onProgramThread([] {
            auto* shown = qobject_cast<oblen::MacroEditor*>(QApplication::activeModalWidget());
            if (shown != nullptr && shown->isVisible()) {
                shown->activateWindow();
            }
            return shown != nullptr && shown->isActiveWindow() ? shown : nullptr;
        });
        return editor != nullptr;
    });
    if (editor == nullptr) {
        figures.failure = "the editor did not open";
        return;
    }
    const QPoint origin = onProgramThread([&] { return editor->geometry().topLeft(); });
    const auto idle = [] {
        return onProgramThread([] { return QApplication::overrideCursor() == nullptr; });
    };
    for (int run = 0; run < kRuns && figures.failure == nullptr; ++run) {
        pointer.clickAt(origin.x() + kStart.x(), origin.y() + kStart.y());
        if (!waitFor([&] { return onProgramThread([&] { return editor->recording(); }); })) {
            figures.failure = "recording did not start";
            break;
        }
        keyboard.tap(KEY_A);
        waitFor([&] {
            return onProgramThread(
                [&] { return editor->findChild<oblen::SkinListBox*>("steps")->count() == 2; });
        });
        std::ofstream(wire, std::ios::trunc).flush();
        pointer.moveTo(origin.x() + kStop.x(), origin.y() + kStop.y());
        const auto stop = Clock::now();
        pointer.click();
        if (!waitFor([&] { return slotWritten(wire); })) {
            figures.failure = "Stop did not reach the mouse";
            break;
        }
        figures.stops.push_back(msSince(stop));
        waitFor(idle);

        std::ofstream(wire, std::ios::trunc).flush();
        const auto send = Clock::now();
        oblen::test::ChildProcess tunectl({OBLEN_TUNECTL, "send", "5396", "0", "0"});
        if (!waitFor([&] { return slotWritten(wire); })) {
            figures.failure = "tunectl did not reach the mouse";
            break;
        }
        figures.sends.push_back(msSince(send));
        tunectl.wait(20000);
    }
    QMetaObject::invokeMethod(editor, [editor] { editor->done(oblen::MacroEditor::Ok); });
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        ::execlp("dbus-run-session", "dbus-run-session", "--", argv[0],
                 static_cast<char*>(nullptr));
        std::perror("dbus-run-session");
        return 1;
    }
    oblen::test::XKeyRecorder::initThreads();
    oblen::test::XvfbServer server;
    if (!server.running()) {
        std::fprintf(stderr, "no Xvfb\n");
        return 1;
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);

    oblen::test::TempDir home;
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("TUNELINK_DEVICE", "sim", 1);
    const fs::path data = home.path() / "Documents" / "Oblen KX7 Gaming Mouse";
    const fs::path wire = home.path() / "wire.log";
    fs::create_directories(data / "MacroDB");
    // Past the agent's first start, which would open the configuration program by itself.
    oblen::SharedFlags(data).setFirstOpen(true);
    Figures figures;
    {
        oblen::test::PrivateRuntime runtime(home.path() / "run");
        oblen::test::TunesimProcess sim(
            OBLEN_TUNESIM, {"--memory", (home / "mem.bin").string(), "--wire-log", wire.string()});
        oblen::test::ChildProcess agent({OBLEN_TUNELINK}, (home / "agent.log").string());
        if (!waitFor([&] { return oblen::SharedFlags(data).device(); })) {
            std::fprintf(stderr, "the agent did not read the mouse\n");
            return 1;
        }
        if (oblen::MacroLibrary(data).create("Bench") != oblen::MacroLibrary::Result::Done) {
            std::fprintf(stderr, "no macro library\n");
            return 1;
        }
        // The editor as the configuration program opens it, with the program's own sender.
        oblen::DBusMessageSender sender(oblen::DBusMessageSender::Waiting::EventLoop);
        oblen::AgentClient client(sender);
        oblen::UsKeyboardLayout layout;
        oblen::MacroEditor editor(OBLEN_SKIN_ROOT, data, client, layout);
        std::thread hand([&] { measure(server.display(), wire, figures); });
        editor.exec();
        hand.join();
    }
    if (figures.failure != nullptr) {
        std::fprintf(stderr, "%s\n", figures.failure);
        return 1;
    }
    const double stop = median(figures.stops), send = median(figures.sends);
    const double ratio = stop / send;
    std::printf("%-36s %8.1f ms  (median of %d)\n", "Stop to the macro in the mouse", stop, kRuns);
    std::printf("%-36s %8.1f ms  (median of %d)\n", "tunectl send 5396 0 0 to the same", send,
                kRuns);
    std::printf("ratio %.3f  (target <= 1.25: %s)\n", ratio, ratio <= 1.25 ? "met" : "MISSED");
    return 0;
}
