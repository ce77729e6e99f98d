// The macro editor's Stop against the agent's own upload, on a private X server and bus with
// the emulated mouse and the real agent: from the click on Stop (after a recorded key) to the
// macro's slot reaching the mouse, against `tunectl send 5396 SLOT 0` from its start to the
// same moment. Both end when the emulated mouse logs the slot's write; the runs alternate.
#include "bench/deck/BenchClock.h"
#include "bench/deck/BenchDesktop.h"
#include "config/macro/editor/MacroEditor.h"
#include "controls/SkinListBox.h"
#include "settings/MacroLibrary.h"
#include "settings/SharedFlags.h"
#include "tests/config/ProgramThread.h"
#include "tests/config/XKeyboard.h"
#include "tests/config/XPointer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TunesimProcess.h"
#include "tests/support/XKeyRecorder.h"

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <linux/input-event-codes.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using oblen::bench::Clock;
using oblen::bench::median;
using oblen::bench::msSince;
using oblen::bench::waitFor;
using oblen::test::onProgramThread;

constexpr int kRuns = 11;
// Where Start and Stop lie in the editor.
constexpr QPoint kStart(374, 491);
constexpr QPoint kStop(467, 491);
// The write of slot 0 as the wire log shows it: report 4, write, address 0x0478, 200 bytes.
constexpr const char* kSlotWrite = "set 1024 04 F3 78 04 C8";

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
    // The hand's thread has X connections of its own.
    oblen::test::XKeyRecorder::initThreads();
    oblen::bench::BenchDesktop desktop(argc, argv, "oblen-macro-bench");
    if (!desktop.running()) {
        return 1;
    }
    const fs::path data = desktop.data();
    const fs::path wire = desktop.home() / "wire.log";
    Figures figures;
    {
        oblen::test::TunesimProcess sim(
            OBLEN_TUNESIM,
            {"--memory", (desktop.home() / "mem.bin").string(), "--wire-log", wire.string()});
        oblen::test::ChildProcess agent({OBLEN_TUNELINK}, (desktop.home() / "agent.log").string());
        if (!waitFor([&] { return oblen::SharedFlags(data).device(); })) {
            std::fprintf(stderr, "the agent did not read the mouse\n");
            return 1;
        }
        if (oblen::MacroLibrary(data).create("Bench") != oblen::MacroLibrary::Result::Done) {
            std::fprintf(stderr, "no macro library\n");
            return 1;
        }
        // The editor as the configuration program opens it, with the program's own client.
        oblen::AgentClient client;
        oblen::UsKeyboardLayout layout;
        oblen::MacroEditor editor(OBLEN_SKIN_ROOT, data, client, layout);
        std::thread hand([&] { measure(desktop.display(), wire, figures); });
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
