// The key dialogs with the real keyboard capture library, on a private X server: keys typed
// with XTest reach them as a user's keys would. The dialogs' screenshots stay in
// artifacts/dialogs.
#include "config/dialogs/FireKeyDialog.h"
#include "config/dialogs/KeyCaptureDialog.h"
#include "config/dialogs/NameDialog.h"
#include "controls/SkinLineEdit.h"
#include "keytap/KeyHook.h"
#include "keytap/KeyHookLibrary.h"
#include "tests/config/DialogDriver.h"
#include "tests/config/SkinRoot.h"
#include "tests/support/XvfbTests.h"

#include <QDir>
#include <QScreen>
// gtest before the X headers, which define None and Bool as macros.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <linux/input-event-codes.h>
#undef KeyPress
#undef KeyRelease

namespace oblen {
namespace {

using test::click;
using test::control;
using test::showActive;
using test::shownKeys;
using Steps = std::vector<std::pair<int, bool>>;

using test::kSkin;

class DialogsOnX11 : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(m_display, nullptr); }
    void TearDown() override {
        if (m_display != nullptr) {
            if (m_otherWindow != 0) {
                XDestroyWindow(m_display, m_otherWindow);
            }
            XCloseDisplay(m_display);
        }
    }

    // Another program's window, with the keyboard's focus.
    void focusAnotherWindow() {
        m_otherWindow =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 900, 0, 100, 100, 0, 0, 0);
        XMapWindow(m_display, m_otherWindow);
        XSync(m_display, False);
        XSetInputFocus(m_display, m_otherWindow, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    void key(uint16_t linuxKey, bool press) {
        XTestFakeKeyEvent(m_display, linuxKey + 8, press, CurrentTime);
        XSync(m_display, False);
        QTest::qWait(20);
    }
    void tap(uint16_t linuxKey) {
        key(linuxKey, true);
        key(linuxKey, false);
    }

    static KeySourceFactory hooks(KeyHookLibrary& library) {
        return [&library](KeyDelivery delivery) {
            return std::make_unique<KeyHook>(library, delivery);
        };
    }
    static KeyHookLibrary& keytap() {
        static KeyHookLibrary library(OBLEN_KEYTAP);
        return library;
    }

    // The dialog as the screen shows it, its outline included.
    static void saveScreenshot(QWidget& dialog, const QString& name) {
        QTest::qWait(200);
        const QRect area = dialog.frameGeometry();
        QDir().mkpath(OBLEN_ARTIFACTS);
        QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(QStringLiteral(OBLEN_ARTIFACTS "/%1.png").arg(name));
    }

    Display* m_display = XOpenDisplay(nullptr);
    Window m_otherWindow = 0;
    UsKeyboardLayout m_layout;
};

TEST_F(DialogsOnX11, KeysTypedIntoAnotherWindowMakeTheCombination) {
    ASSERT_TRUE(keytap().loaded());
    KeyCaptureDialog dialog(kSkin, CaptureMode::Combination,
                            {"Key combination", "Hold up to four modifiers and one key"}, {},
                            m_layout, nullptr, hooks(keytap()));
    showActive(dialog);
    focusAnotherWindow();
    key(KEY_LEFTCTRL, true);
    key(KEY_LEFTSHIFT, true);
    tap(KEY_A);
    key(KEY_LEFTSHIFT, false);
    key(KEY_LEFTCTRL, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownKeys(dialog) == "Shift + Ctrl + A"; }, 5000))
        << shownKeys(dialog).toStdString();
    saveScreenshot(dialog, "key-capture");
    // A right-hand modifier is another key; Enter typed elsewhere is a key like any other.
    key(KEY_RIGHTCTRL, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownKeys(dialog) == "Right Ctrl"; }, 5000))
        << shownKeys(dialog).toStdString();
    key(KEY_RIGHTCTRL, false);
    key(KEY_LEFTSHIFT, true);
    tap(KEY_ENTER);
    key(KEY_LEFTSHIFT, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownKeys(dialog) == "Shift + Enter"; }, 5000))
        << shownKeys(dialog).toStdString();

    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), SkinDialog::Confirmed);
    EXPECT_EQ(test::steps(dialog.keys().sequence),
              (Steps{{0xE1, true}, {0x28, true}, {0x28, false}, {0xE1, false}}));
}

TEST_F(DialogsOnX11, DigitsGoIntoTheFieldAndTheNextKeyIsFired) {
    ASSERT_TRUE(keytap().loaded());
    FireKeyDialog dialog(kSkin, {"Rapid fire", "Rapid fire"}, {FireMode::Key, kNoKeyCode, 3, 10},
                         m_layout, nullptr, hooks(keytap()));
    showActive(dialog);
    auto* count = dialog.findChild<SkinLineEdit*>("count");
    QTest::mouseClick(count, Qt::LeftButton);
    count->selectAll();
    tap(KEY_1);
    tap(KEY_2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count->text() == "12"; }, 5000))
        << count->text().toStdString();
    EXPECT_EQ(shownKeys(dialog), "") << "typed into the field, not captured";

    QTest::mouseClick(control(dialog, "option3"), Qt::LeftButton);
    tap(KEY_F);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownKeys(dialog) == "F"; }, 5000));
    EXPECT_EQ(count->text(), "12");
    saveScreenshot(dialog, "fire-key");

    tap(KEY_ENTER);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
    EXPECT_EQ(dialog.result(), SkinDialog::Confirmed);
    EXPECT_EQ(dialog.settings(), (FireKeySettings{FireMode::Key, 0x09, 12, 10}));
}

TEST_F(DialogsOnX11, TheNameIsTypedStraightIntoTheField) {
    NameDialog dialog(kSkin, {"New macro", "Name of the new macro (up to 20 characters)"});
    showActive(dialog);
    for (const uint16_t letter : {KEY_R, KEY_E, KEY_L, KEY_O, KEY_A, KEY_D}) {
        tap(letter);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.name() == "reload"; }, 5000))
        << dialog.name().toStdString();
    saveScreenshot(dialog, "name-entry");
    tap(KEY_ENTER);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
    EXPECT_EQ(dialog.result(), SkinDialog::Confirmed);
}

TEST_F(DialogsOnX11, WithoutTheLibraryTheDialogsOpenAndClose) {
    KeyHookLibrary missing(kSkin / "no-such-libkeytap.so");
    ASSERT_FALSE(missing.loaded());

    KeyCaptureDialog capture(kSkin, CaptureMode::SingleKey, {}, {}, m_layout, nullptr,
                             hooks(missing));
    showActive(capture);
    tap(KEY_A);
    tap(KEY_ENTER);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !capture.isVisible(); }, 5000));
    EXPECT_EQ(capture.result(), SkinDialog::Cancelled) << "no key arrived";

    FireKeyDialog fire(kSkin, {}, {FireMode::Key, 0x09, 3, 10}, m_layout, nullptr, hooks(missing));
    showActive(fire);
    tap(KEY_G);
    click(fire, "ok");
    EXPECT_EQ(fire.result(), SkinDialog::Confirmed);
    EXPECT_EQ(fire.settings(), (FireKeySettings{FireMode::Key, 0x09, 3, 10}));
}

} // namespace
} // namespace oblen

int main(int argc, char** argv) {
    return oblen::test::runTestsOnXvfb(argc, argv);
}
