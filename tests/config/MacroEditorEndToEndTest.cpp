// The macro editor in the configuration window's own process, opened as the button page opens
// it, with the real keyboard capture library, the emulated mouse and the agent, on a private X
// server and session bus. A hand on a thread of its own types and clicks through the X server
// (XTest) while the editor runs modal; it looks at the windows only through calls queued to
// the program's thread. The screenshot of the editor while it records stays in
// artifacts/macro-editor.
#include "config/MainWindow.h"
#include "config/dialogs/WarningDialog.h"
#include "config/macro/editor/MacroEditor.h"
#include "config/pages/AssignmentDialogWindows.h"
#include "config/session/DeckService.h"
#include "config/session/DeckSession.h"
#include "controls/SkinListBox.h"
#include "device/DeviceReport.h"
#include "device/MemoryMap.h"
#include "device/ProtocolCodec.h"
#include "device/WireFormat.h"
#include "platform/BusName.h"
#include "platform/BusNames.h"
#include "platform/XkbKeyboardLayout.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"
#include "settings/SharedFlags.h"
#include "tests/config/ProgramThread.h"
#include "tests/config/XKeyboard.h"
#include "tests/config/XPointer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/TempDir.h"
#include "tests/support/TunesimProcess.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XKeyRecorder.h"
#include "tests/support/XvfbTests.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <set>
#include <sstream>
#include <thread>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::onProgramThread;

std::string g_display;

// Where the user clicks in the editor, from its top left corner.
constexpr QPoint kDelaysBox(593, 133);
constexpr QPoint kLoopCountBox(593, 205);
constexpr QPoint kLoopCountField(630, 223);
constexpr QPoint kStart(374, 491);
constexpr QPoint kStop(467, 491);
constexpr QPoint kDelete(182, 487);
constexpr QPoint kOk(562, 528);
constexpr QPoint kSecondMacro(120, 154);
// The warning's OK, from its top left corner.
constexpr QPoint kWarningOk(181, 232);

// The hand's thread has no event loop to run: it looks, as long as a user would wait.
bool waitUntil(const std::function<bool()>& done) {
    return test::pollUntil(done, 15s);
}

// What the hand saw on its way, for the test to check afterwards.
struct Seen {
    std::string failure; // the step the hand could not get past, if any
    std::vector<MacroEvent> recorded;
    std::string uploadLine;
    std::string slotAfterStop;
    std::set<uint16_t> buttonsWritten;
    std::vector<std::string> buttonsAfterLoop;
    bool spareFileAfterDelete = true;
    std::vector<std::string> namesAfterDelete;
};

class EditorEndToEnd : public ::testing::Test {
  protected:
    fs::path dataFolder() const { return m_home.data(); }
    std::string peek(uint16_t address, int length) const {
        std::string out;
        m_sim->control({"peek", std::to_string(address), std::to_string(length)}, &out);
        return out.substr(0, out.find('\n'));
    }
    std::string wireLog() const { return test::readText(m_wire); }
    MacroDefinition fileOf(const std::string& name) const {
        MacroDefinition macro;
        MacroFile::read(macro, *MacroLibrary(dataFolder()).macroPath(name));
        return macro;
    }

    // The hand: everything a user does in the editor, from its opening to its OK.
    void work(Seen& seen);

    test::TempDir m_dir;
    test::ProgramHome m_home{m_dir.path()};
    fs::path m_wire = m_home / "wire.log";
    std::unique_ptr<test::TunesimProcess> m_sim;
    std::unique_ptr<test::ChildProcess> m_agent;
};

// Bytes as tunesim peek shows them: every byte, two hex digits each, blank between.
std::string hexOf(std::span<const uint8_t> bytes) {
    std::string text;
    for (const uint8_t byte : bytes) {
        text.append(text.empty() ? "" : " ").append(toHex(std::span(&byte, 1)));
    }
    return text;
}

// The addresses of the writes in a wire log that fall on a button.
std::set<uint16_t> buttonWrites(const std::string& log) {
    std::set<uint16_t> buttons;
    for (int k = 0; k < kProfileCount; ++k) {
        for (int b = 0; b < kButtonCount; ++b) {
            buttons.insert(MemoryMap::button(k, b));
        }
    }
    std::set<uint16_t> written;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, length;
        words >> kind >> length;
        std::string rest;
        std::getline(words, rest);
        const auto bytes = parseHexBytes(rest);
        if (kind == "set" && bytes && bytes->size() >= 4 && (*bytes)[1] == cmdWrite) {
            const auto address = static_cast<uint16_t>((*bytes)[2] | (*bytes)[3] << 8);
            if (buttons.contains(address)) {
                written.insert(address);
            }
        }
    }
    return written;
}

void EditorEndToEnd::work(Seen& seen) {
    // A step that does not come about ends the editor, and whatever it opened, at once; the
    // test's thread then goes on without waiting for this one.
    const auto fail = [&](const char* step) {
        seen.failure = step;
        QMetaObject::invokeMethod(qApp, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
                    dialog->done(MacroEditor::Close);
                }
            }
        });
    };
    test::XPointer pointer(g_display);
    test::XKeyboard keyboard(g_display);
    MacroEditor* editor = nullptr;
    if (!waitUntil([&] {
            editor = onProgramThread([] {
                auto* shown = qobject_cast<MacroEditor*>(QApplication::activeModalWidget());
                if (shown != nullptr && shown->isVisible()) {
                    shown->activateWindow();
                }
                return shown != nullptr && shown->isActiveWindow() ? shown : nullptr;
            });
            return editor != nullptr;
        })) {
        return fail("the editor opens");
    }
    const QPoint origin = onProgramThread([&] { return editor->geometry().topLeft(); });
    const auto clickAt = [&](QPoint place) {
        pointer.clickAt(origin.x() + place.x(), origin.y() + place.y());
    };
    // While the agent is waited for, the program shows the busy pointer and drops clicks.
    const auto idle = [&] {
        return waitUntil([] {
            return onProgramThread([] { return QApplication::overrideCursor() == nullptr; });
        });
    };
    const auto steps = [&] {
        return onProgramThread([&] { return editor->findChild<SkinListBox*>("steps")->count(); });
    };

    // Measured delays, then a recording of Shift + A typed with pauses between the keys.
    clickAt(kDelaysBox);
    if (!waitUntil([&] { return fileOf("Combo").delayType == 0; })) {
        return fail("the delays box is written");
    }
    clickAt(kStart);
    if (!waitUntil([&] { return onProgramThread([&] { return editor->recording(); }); })) {
        return fail("recording starts");
    }
    keyboard.key(KEY_LEFTSHIFT, true);
    std::this_thread::sleep_for(300ms);
    keyboard.key(KEY_A, true);
    std::this_thread::sleep_for(150ms);
    keyboard.key(KEY_A, false);
    std::this_thread::sleep_for(300ms);
    keyboard.key(KEY_LEFTSHIFT, false);
    if (!waitUntil([&] { return steps() == 7; })) {
        return fail("the typed keys show with their delays");
    }
    onProgramThread([&] {
        QDir().mkpath(OBLEN_ARTIFACTS);
        const QRect area = editor->frameGeometry();
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(OBLEN_ARTIFACTS "/macro-editor-recording.png");
    });

    test::writeText(m_wire, "");
    clickAt(kStop);
    const auto slotBytes = [&] { return peek(MemoryMap::macroSlot(0), MemoryMap::kMacroSlotSize); };
    if (!waitUntil([&] {
            seen.recorded = fileOf("Combo").steps();
            return seen.recorded.size() == 7 &&
                   wireLog().find(" 04 F3 78 04 C8") != std::string::npos;
        })) {
        return fail("Stop writes the file and uploads the slot");
    }
    std::istringstream log(wireLog());
    for (std::string line; std::getline(log, line);) {
        if (line.find(" 04 F3 78 04 C8") != std::string::npos) {
            seen.uploadLine = line;
        }
    }
    seen.slotAfterStop = slotBytes();
    idle();

    // The repeat count: its box, then 7 typed into its field.
    clickAt(kLoopCountBox);
    if (!waitUntil([&] { return fileOf("Combo").loopType == 0; }) || !idle()) {
        return fail("the loop box is written");
    }
    test::writeText(m_wire, "");
    clickAt(kLoopCountField);
    for (const uint16_t key : {KEY_END, KEY_BACKSPACE, KEY_7}) {
        keyboard.tap(key);
        idle();
    }
    if (!waitUntil([&] { return fileOf("Combo").loopTime == 7; })) {
        return fail("the repeat count is written");
    }
    ButtonAssignment playing;
    playing.ButtonFunc = 100;
    const std::string expected = hexOf(encodeButton(playing, MacroSlotInfo{0, {7, false}}));
    if (!waitUntil([&] {
            return peek(MemoryMap::button(0, 4), 4) == expected &&
                   peek(MemoryMap::button(3, 8), 4) == expected;
        })) {
        return fail("the buttons playing the macro take the repeat count");
    }
    seen.buttonsWritten = buttonWrites(wireLog());
    seen.buttonsAfterLoop = {peek(MemoryMap::button(0, 4), 4), peek(MemoryMap::button(3, 8), 4)};
    idle();

    // The second macro deleted, after the warning's OK.
    clickAt(kSecondMacro);
    if (!waitUntil(
            [&] { return onProgramThread([&] { return editor->selectedName(); }) == "Spare"; })) {
        return fail("the second macro is selected");
    }
    clickAt(kDelete);
    QPoint warning;
    if (!waitUntil([&] {
            warning = onProgramThread([] {
                auto* shown = qobject_cast<WarningDialog*>(QApplication::activeModalWidget());
                return shown != nullptr && shown->isVisible() ? shown->geometry().topLeft()
                                                              : QPoint(-1, -1);
            });
            return warning.x() >= 0;
        })) {
        return fail("the deletion asks first");
    }
    std::this_thread::sleep_for(200ms);
    pointer.clickAt(warning.x() + kWarningOk.x(), warning.y() + kWarningOk.y());
    const fs::path spare = dataFolder() / "MacroDB" / "Spare.QLMACRO";
    if (!waitUntil([&] { return !fs::exists(spare); }) || !idle()) {
        return fail("the macro is deleted");
    }
    seen.spareFileAfterDelete = fs::exists(spare);
    seen.namesAfterDelete = MacroLibrary(dataFolder()).names();
    if (!waitUntil(
            [&] { return onProgramThread([&] { return editor->selectedName(); }) == "Combo"; })) {
        return fail("the macro left is selected");
    }
    clickAt(kOk);
}

TEST_F(EditorEndToEnd, TypedKeysGoIntoTheFileAndTheMouseAndTheRepeatCountIntoItsButtons) {
    m_sim = std::make_unique<test::TunesimProcess>(
        OBLEN_TUNESIM, std::vector<std::string>{"--memory", (m_home / "mem.bin").string(),
                                                "--wire-log", m_wire.string()});
    ASSERT_TRUE(m_sim->running());
    m_agent = std::make_unique<test::ChildProcess>(std::vector<std::string>{OBLEN_TUNELINK},
                                                   (m_home / "agent.log").string());
    ASSERT_TRUE(waitUntil([&] { return SharedFlags(dataFolder()).device(); }))
        << "the agent has read the mouse";

    MacroLibrary library(dataFolder());
    ASSERT_EQ(library.create("Combo"), MacroLibrary::Result::Done);
    ASSERT_EQ(library.create("Spare"), MacroLibrary::Result::Done);
    ProfileSet set;
    ProfileFile::load(set, dataFolder());
    for (const auto& [profile, button] : {std::pair{0, 4}, std::pair{3, 8}}) {
        set.profiles[profile].buttons[button].ButtonFunc = 100;
        set.profiles[profile].buttons[button].MacroName = "Combo";
    }
    ASSERT_TRUE(ProfileFile::writeAll(set, dataFolder()));

    // The configuration program as its main() makes it.
    AgentClient agent;
    DeckSession session(dataFolder(), agent);
    session.load();
    MainWindow window(session, OBLEN_SKIN_ROOT);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DeckService service(session);
    ASSERT_TRUE(service.publish());
    const auto name = BusName::claim(QString::fromLatin1(bus::kDeckService));
    ASSERT_TRUE(name);

    Seen seen;
    std::thread hand([&] { work(seen); });
    // The button page's macro item opens the editor through these.
    const std::unique_ptr<KeyboardLayout> keyboard = XkbKeyboardLayout::current();
    AssignmentDialogWindows dialogs(&window, OBLEN_SKIN_ROOT, session, *keyboard);
    const std::optional<std::string> chosen = dialogs.editMacros();
    hand.join();
    ASSERT_EQ(seen.failure, "") << "the hand got stuck at: " << seen.failure;
    EXPECT_EQ(chosen, std::string("Combo"));

    // Shift, pause, A, pause, A up, pause, Shift up: the file holds what was typed.
    ASSERT_EQ(seen.recorded.size(), 7u);
    const std::vector<MacroEvent> keys{MacroEvent::keyPress(0xE1), MacroEvent::keyPress(0x04),
                                       MacroEvent::keyRelease(0x04), MacroEvent::keyRelease(0xE1)};
    const std::pair<int, int> pauses[] = {{1, 300}, {3, 150}, {5, 300}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(seen.recorded[2 * i], keys[i]) << i;
    }
    for (const auto& [index, pauseMs] : pauses) {
        const MacroEvent& step = seen.recorded[static_cast<std::size_t>(index)];
        EXPECT_TRUE(step.isDelay()) << index;
        EXPECT_GE(step.value() * 10, pauseMs - 10) << "the pause as typed";
        EXPECT_LT(step.value() * 10, pauseMs + 400) << "not the time the program took";
    }
    // The mouse's slot 0 decodes to the file's steps, and the wire log shows the upload.
    MacroBlock events{};
    for (std::size_t i = 0; i < seen.recorded.size(); ++i) {
        std::copy(seen.recorded[i].bytes.begin(), seen.recorded[i].bytes.end(),
                  events.begin() + 3 * i);
    }
    std::array<uint8_t, MemoryMap::kMacroSlotSize> slot{};
    std::copy(events.begin(), events.end(), slot.begin());
    const auto peeked = parseHexBytes(seen.slotAfterStop);
    ASSERT_TRUE(peeked);
    EXPECT_EQ(*peeked, std::vector<uint8_t>(slot.begin(), slot.end()));
    EXPECT_EQ(
        seen.uploadLine,
        wireLogLine("set", DeviceReport::make(ReportId::Long, cmdWrite, MemoryMap::macroSlot(0),
                                              MemoryMap::kMacroSlotSize, slot)
                               .span()));
    // The repeat count went to exactly the two buttons that play the macro.
    EXPECT_EQ(seen.buttonsWritten,
              (std::set<uint16_t>{MemoryMap::button(0, 4), MemoryMap::button(3, 8)}));
    // Deleting leaves no file behind.
    EXPECT_FALSE(seen.spareFileAfterDelete);
    EXPECT_EQ(seen.namesAfterDelete, std::vector<std::string>{"Combo"});
}

} // namespace
} // namespace oblen

int main(int argc, char** argv) {
    oblen::test::XvfbTestHooks hooks;
    hooks.beforeApplication = [](const std::string& display) {
        // The hand's thread has X connections of its own.
        oblen::test::XKeyRecorder::initThreads();
        oblen::g_display = display;
    };
    return oblen::test::runTestsOnXvfb(argc, argv, hooks);
}
