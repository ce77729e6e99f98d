// The button page as the user drives it, with tunedeck, the agent it starts and the emulated
// mouse on the private X server and bus of the end-to-end tests: one button of each kind of
// function assigned through the menus and dialogs with the pointer and the keyboard, then
// applied. The screenshots stay in artifacts/deck.
#include "device/MemoryMap.h"
#include "device/ProtocolCodec.h"
#include "device/WireFormat.h"
#include "settings/KeyTables.h"
#include "settings/MacroFile.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileFile.h"
#include "tests/config/LiveDeck.h"
#include "tests/config/ProfileFilesOnDisk.h"
#include "tests/config/XKeyboard.h"
#include "tests/config/XPointer.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <linux/input-event-codes.h>

namespace oblen {
namespace {

using test::kApply;
using test::kDialog;

constexpr QPoint kDialogOk(161 + 181, 160 + 232);
constexpr QPoint kFireKeyOption(161 + 44, 160 + 144);
// The macro editor opens centred too: 757 x 582 at (22, 15).
constexpr QPoint kEditorStart(22 + 374, 15 + 491);
constexpr QPoint kEditorStop(22 + 467, 15 + 491);
constexpr QPoint kEditorOk(22 + 562, 15 + 528);
// Menu entries are 190 x 22; a sub-menu opens beside its entry.
constexpr int kEntryHeight = 22;
constexpr int kMenuX = 334 + 95;
constexpr int kSubmenuX = 334 + 190 + 95;

QPoint assignmentButton(int row) {
    return QPoint(407, 221 + 28 * row);
}
int menuTop(int row) {
    return 231 + 28 * row;
}

QImage screen(const QRect& area = QRect(0, 0, 1280, 1024)) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the mouse holds for a button, as read back.
struct MouseButton {
    uint8_t function = 0;
    std::string keys; // the key or combination, by its label
    uint8_t shots = 0;
    uint8_t interval = 0;
    uint8_t target = 0;

    bool operator==(const MouseButton&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MouseButton& b) {
    return out << "function " << int(b.function) << " keys '" << b.keys << "' target "
               << int(b.target) << " shots " << int(b.shots) << " interval " << int(b.interval);
}

class AssignmentLive : public test::LiveDeck {
  protected:
    // The macro library holds one macro before tunedeck starts.
    AssignmentLive() { MacroLibrary(data()).create("Combo"); }
    void SetUp() override {
        ASSERT_TRUE(m_pointer.connected());
        ASSERT_NO_FATAL_FAILURE(startMouseAndDeck());
    }

    // Does what, then waits until the screen's area shows something else.
    bool changes(const QRect& area, const std::function<void()>& what) {
        const QImage before = screen(area);
        what();
        return waitUntil([&] { return screen(area) != before; }, std::chrono::seconds(15));
    }
    void openMenu(int row) {
        ASSERT_TRUE(changes(
            QRect(334, menuTop(row), 190, 3 * kEntryHeight),
            [&] { m_pointer.clickAt(assignmentButton(row).x(), assignmentButton(row).y()); }))
            << "row " << row << "'s menu opens";
    }
    QPoint entry(int row, int index) const {
        return QPoint(kMenuX, menuTop(row) + index * kEntryHeight + kEntryHeight / 2);
    }
    void saveScreen(const QString& name, const QImage& shot) const {
        QDir().mkpath(OBLEN_ARTIFACTS);
        shot.save(QStringLiteral(OBLEN_ARTIFACTS "/%1.png").arg(name));
    }
    // Chooses entry index of row's menu with the pointer, or its sub-entry; shot names a
    // screenshot taken with the pointer on the entry.
    void choose(int row, int index, int subIndex = -1, const char* shot = nullptr) {
        openMenu(row);
        const QPoint at = entry(row, index);
        m_pointer.moveTo(at.x(), at.y());
        if (subIndex >= 0) {
            QThread::msleep(200); // the sub-menu opens under the pointer
            const int subTop = menuTop(row) + index * kEntryHeight + 1;
            m_pointer.moveTo(kSubmenuX, at.y());
            m_pointer.moveTo(kSubmenuX, subTop + subIndex * kEntryHeight + kEntryHeight / 2);
        }
        if (shot != nullptr) {
            QThread::msleep(200);
            saveScreen(shot, screen(QRect(0, 0, 800, 700)));
        }
        m_pointer.click();
        QThread::msleep(300);
    }
    // A skinned dialog covers the probe, a point of the page under its OK button.
    QRgb probe() const {
        return screen(QRect(kDialog.x() + 140, kDialog.y() + 225, 1, 1)).pixel(0, 0);
    }
    // Chooses an entry that opens a dialog, then works it with the keyboard and the pointer;
    // the dialog's key capture is bound once it shows.
    void inDialog(int row, int index, const std::function<void()>& work,
                  const char* menuShot = nullptr) {
        const QRgb page = probe();
        choose(row, index, -1, menuShot);
        ASSERT_TRUE(waitUntil([&] { return probe() != page; })) << "the dialog shows";
        QThread::msleep(500);
        work();
        QThread::msleep(300);
        m_lastDialog = screen(QRect(0, 0, 800, 612));
        m_pointer.clickAt(kDialogOk.x(), kDialogOk.y());
        ASSERT_TRUE(waitUntil([&] { return probe() == page; })) << "the dialog closes";
        QThread::msleep(300);
    }
    // A key pressed or let go, with a moment for the capture to take it.
    void hold(uint16_t linuxKey, bool press) {
        m_keyboard.key(linuxKey, press);
        QThread::msleep(60);
    }
    MouseButton mouseButton(int profile, int row) const {
        std::string out;
        ButtonAssignment button;
        if (m_sim->control({"peek", std::to_string(MemoryMap::button(profile, row)), "4"}, &out) ==
            0) {
            const auto bytes =
                parseHexBytes(out.substr(0, out.find('\n'))).value_or(std::vector<uint8_t>{});
            if (bytes.size() == 4) {
                decodeButton(std::span<const uint8_t, 4>(bytes.data(), 4), button);
            }
        }
        UsKeyboardLayout layout;
        MouseButton seen{button.ButtonFunc, AssignmentKeyLabel(button, layout)};
        if (button.ButtonFunc == 12) {
            seen.target = button.KeyData[0];
            seen.shots = button.LoopNumber;
            seen.interval = button.KeyNumber;
        }
        return seen;
    }

    test::XPointer m_pointer{std::getenv("DISPLAY")};
    test::XKeyboard m_keyboard{std::getenv("DISPLAY")};
    QImage m_lastDialog; // the screen as the last dialog showed before OK
};

TEST_F(AssignmentLive, EachKindOfFunctionThroughTheMenusReachesTheFilesAndTheMouse) {
    const ProfileSet before = test::loadedProfiles(data());
    const int profile = before.GroupID;

    // Row 0 has the only left click: taking it is refused with the warning.
    inDialog(0, 1, [] {});
    saveScreen("left-click-warning", m_lastDialog);
    // The wheel's down step takes the left click, so that row 0 is free.
    choose(8, 6);
    // A single key: A.
    inDialog(1, 5, [&] { m_keyboard.tap(KEY_A); });
    // A combination of three keys: Ctrl, Shift and A held together.
    inDialog(
        2, 6,
        [&] {
            hold(KEY_LEFTCTRL, true);
            hold(KEY_LEFTSHIFT, true);
            m_keyboard.tap(KEY_A);
            hold(KEY_LEFTSHIFT, false);
            hold(KEY_LEFTCTRL, false);
        },
        "assign-menu");
    saveScreen("assign-key-combination", m_lastDialog);
    // Rapid fire on a key: the key option, then B.
    inDialog(3, 11, [&] {
        m_pointer.clickAt(kFireKeyOption.x(), kFireKeyOption.y());
        QThread::msleep(300);
        m_keyboard.tap(KEY_B);
    });
    choose(4, 9, 4);  // Media: volume up
    choose(5, 12, 0); // DPI: down
    choose(6, 14, 0); // Polling rate: up
    choose(7, 1);     // the wheel's up step scrolls down
    // Row 0, free of the left click now, takes the macro recorded in the editor: Q typed.
    const QRgb pageProbe = probe();
    choose(0, 10, 0);
    ASSERT_TRUE(waitUntil([&] { return probe() != pageProbe; })) << "the macro editor shows";
    QThread::msleep(500);
    m_pointer.clickAt(kEditorStart.x(), kEditorStart.y());
    QThread::msleep(300);
    m_keyboard.tap(KEY_Q);
    QThread::msleep(300);
    m_pointer.clickAt(kEditorStop.x(), kEditorStop.y());
    QThread::msleep(300);
    m_pointer.clickAt(kEditorOk.x(), kEditorOk.y());
    ASSERT_TRUE(waitUntil([&] { return probe() == pageProbe; })) << "the macro editor closes";
    m_pointer.moveTo(700, 300);
    QThread::msleep(300);
    const QImage page = screen(QRect(0, 0, 800, 612));
    saveScreen("assignments", page);
    // The pointer has left: no button keeps the look of one under it, also none that opened
    // a menu or a dialog.
    const QString pictures = QStringLiteral(OBLEN_SKIN_ROOT "/images/0409/buttons/");
    const QImage normal = QImage(pictures + "ButtonAssign-1.png").scaled(147, 20);
    const QImage hover = QImage(pictures + "ButtonAssign-3.png").scaled(147, 20);
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    for (int row = 0; row < kButtonCount; ++row) {
        const QRgb edge = page.pixel(334, 221 + 28 * row);
        EXPECT_LT(near(edge, normal.pixel(0, 10)), near(edge, hover.pixel(0, 10))) << row;
    }

    EXPECT_EQ(test::loadedProfiles(data()), before) << "nothing written before apply";
    test::writeText(m_wire, "");
    m_pointer.clickAt(kApply.x(), kApply.y());
    ASSERT_TRUE(waitUntil([&] { return test::readText(m_wire).find("set") != std::string::npos; }))
        << "apply wrote the mouse";
    QThread::msleep(1500);

    // The files hold each assignment whole.
    const ProfileSet after = test::loadedProfiles(data());
    ProfileRecord expected = before.profiles[profile];
    auto& b = expected.buttons;
    b[0].ButtonFunc = 100;
    b[0].KeyNumber = 0;  // the library's slot
    b[0].LoopNumber = 1; // the repeat count as the editor keeps it: once
    b[0].MacroName = "Combo";
    b[8].ButtonFunc = 1;
    b[1].ButtonFunc = 6;
    b[1].KeyData[0] = 4;
    b[2].ButtonFunc = 7;
    b[2].ButtonID = 1;
    b[2].KeyNumber = 6;
    b[2].KeyData = {};
    const uint8_t chord[] = {225, 5, 0x80, 224, 5, 0x80, 4, 5, 0x80, 4, 5, 0, 224, 5, 0, 225, 5, 0};
    std::copy(std::begin(chord), std::end(chord), b[2].KeyData.begin());
    b[3].ButtonFunc = 12;
    b[3].KeyData[0] = 5;
    b[3].LoopNumber = 3;
    b[3].KeyNumber = 10;
    b[4].ButtonFunc = 43;
    b[5].ButtonFunc = 47;
    b[6].ButtonFunc = 50;
    b[7].ButtonFunc = 53;
    for (int row = 0; row < kButtonCount; ++row) {
        EXPECT_EQ(after.profiles[profile].buttons[row], b[row]) << "row " << row;
    }

    // The mouse decodes to the same functions.
    const MouseButton mouse[kButtonCount] = {
        {100, "", 0, 0, 0}, {6, "A", 0, 0, 0}, {7, "Shift + Ctrl + A", 0, 0, 0},
        {12, "", 3, 10, 5}, {43, "", 0, 0, 0}, {47, "", 0, 0, 0},
        {50, "", 0, 0, 0},  {53, "", 0, 0, 0}, {1, "", 0, 0, 0}};
    for (int row = 0; row < kButtonCount; ++row) {
        EXPECT_EQ(mouseButton(profile, row), mouse[row]) << "row " << row;
    }
    // The recorded macro is in its file and in the mouse's slot 0, which row 0 plays.
    MacroDefinition macro;
    MacroFile::read(macro, *MacroLibrary(data()).macroPath("Combo"));
    std::vector<MacroEvent> keys;
    std::ranges::copy_if(macro.steps(), std::back_inserter(keys),
                         [](const MacroEvent& step) { return !step.isDelay(); });
    EXPECT_EQ(keys,
              (std::vector<MacroEvent>{MacroEvent::keyPress(0x14), MacroEvent::keyRelease(0x14)}));
    std::string out;
    ASSERT_EQ(m_sim->control({"peek", std::to_string(MemoryMap::macroSlot(0)),
                              std::to_string(kMacroBlockSize)},
                             &out),
              0);
    const auto slot = parseHexBytes(out.substr(0, out.find('\n')));
    ASSERT_TRUE(slot);
    EXPECT_EQ(*slot, std::vector<uint8_t>(macro.events.begin(), macro.events.end()));
}

} // namespace
} // namespace oblen
