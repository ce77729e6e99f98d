#include "controls/SkinButton.h"
#include "skin/SkinTheme.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using Face = SkinButton::Face;
using Colour = SkinButton::Look::Colour;

TEST(SkinButton, PictureAndColourByState) {
    struct Case {
        const char* name;
        SkinButton::State state;
        SkinButton::Look look;
    };
    SkinButton::State s;
    const auto with = [](auto change) {
        SkinButton::State state;
        change(state);
        return state;
    };
    const Case cases[] = {
        {"IndicatorLit",
         with([](auto& x) { x.indicatorMode = x.indicatorLit = x.hover = true; }),
         {Face::Hover, Colour::Hover}},
        {"IndicatorDark",
         with([](auto& x) { x.indicatorMode = x.pressed = true; }),
         {Face::Normal, Colour::Text}},
        {"PlainChecked",
         with([](auto& x) { x.checked = x.pressed = true; }),
         {Face::Pressed, Colour::Text}},
        {"PlainPressed",
         with([](auto& x) { x.pressed = x.hover = true; }),
         {Face::Pressed, Colour::Pressed}},
        {"PlainHover",
         with([](auto& x) { x.hover = x.disabled = true; }),
         {Face::Hover, Colour::Hover}},
        {"PlainDisabled", with([](auto& x) { x.disabled = true; }), {Face::Disabled, Colour::Text}},
        {"PlainNormal", s, {Face::Normal, Colour::Text}},
        {"ToggleCheckedDisabled",
         with([](auto& x) { x.toggleMode = x.checked = x.disabled = true; }),
         {Face::Disabled, Colour::Text}},
        {"ToggleCheckedDisabledPressedLook",
         with([](auto& x) {
             x.toggleMode = x.checked = x.disabled = x.checkedDisabledUsesPressed = true;
         }),
         {Face::Pressed, Colour::Text}},
        {"ToggleChecked",
         with([](auto& x) { x.toggleMode = x.checked = x.hover = true; }),
         {Face::Pressed, Colour::Hover}},
        {"ToggleHover",
         with([](auto& x) { x.toggleMode = x.hover = true; }),
         {Face::Hover, Colour::Hover}},
        {"ToggleDisabled",
         with([](auto& x) { x.toggleMode = x.disabled = true; }),
         {Face::Disabled, Colour::Text}},
        {"ToggleNormal",
         with([](auto& x) { x.toggleMode = x.pressed = true; }),
         {Face::Normal, Colour::Text}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SkinButton::lookOf(c.state), c.look) << c.name;
    }
}

TEST(SkinButton, ToggleClickedTwiceIsUncheckedAgainAndNotifiesTwice) {
    SkinButton button;
    button.resize(40, 20);
    button.setToggleMode(true);
    QSignalSpy clicks(&button, &SkinButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(clicks.count(), 2);
}

TEST(SkinButton, MissingPicturesAndEmptyCaptionsDrawOnlyTheBackground) {
    SkinButton button;
    button.resize(60, 24);
    button.setBackColor(QColor(10, 20, 30));
    button.setShowCaption(true);
    button.setCaption(QString());
    const QImage drawn = button.grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(30, 12), QPoint(59, 23)}) {
        EXPECT_EQ(drawn.pixelColor(p), QColor(10, 20, 30));
    }
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    button.setImages(&red, &red, &red, &red);
    EXPECT_EQ(button.grab().toImage().pixelColor(59, 23), QColor(Qt::red))
        << "scaled to the whole button";
    button.setSquare(true);
    EXPECT_EQ(button.grab().toImage().pixelColor(59, 23), QColor(10, 20, 30))
        << "square: height x height";
    button.setCaption(QStringLiteral("OK"));
    EXPECT_NE(button.grab().toImage(), drawn);
}

// Space presses every button; Enter only a push button (a check box leaves Enter to its window).
TEST(SkinButton, KeysThatPressIt) {
    struct Case {
        const char* name;
        bool toggle;
        Qt::Key key;
        int clicks;
        bool checked;
    };
    const Case cases[] = {
        {"Space on a check box", true, Qt::Key_Space, 1, true},
        {"Enter on a check box", true, Qt::Key_Return, 0, false},
        {"Space on a push button", false, Qt::Key_Space, 1, false},
        {"Enter on a push button", false, Qt::Key_Return, 1, false},
        {"Keypad Enter on a push button", false, Qt::Key_Enter, 1, false},
        {"A letter", false, Qt::Key_A, 0, false},
    };
    for (const Case& c : cases) {
        SkinButton button;
        button.resize(40, 20);
        button.setToggleMode(c.toggle);
        QSignalSpy clicks(&button, &SkinButton::clicked);
        QTest::keyClick(&button, c.key);
        EXPECT_EQ(clicks.count(), c.clicks) << c.name;
        EXPECT_EQ(button.isChecked(), c.checked) << c.name;
    }
}

// A push button can keep a pressed look; it is not a check state, and survives a change of mode.
TEST(SkinButton, APushButtonCheckedKeepsThePressedLook) {
    QImage normal(4, 4, QImage::Format_RGB32), pressed(4, 4, QImage::Format_RGB32);
    normal.fill(Qt::gray);
    pressed.fill(Qt::blue);
    SkinButton button;
    button.resize(40, 20);
    button.setImages(&normal, &normal, &pressed, &normal);
    button.setChecked(true);
    EXPECT_FALSE(button.isCheckable());
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 10), QColor(Qt::blue));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked()) << "a click does not release it";
    button.setToggleMode(true);
    EXPECT_TRUE(button.isChecked()) << "now the check state";
    button.setToggleMode(false);
    EXPECT_TRUE(button.isChecked());
    button.setChecked(false);
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 10), QColor(Qt::gray));
}

class FocusedButtons : public ::testing::Test {
  protected:
    FocusedButtons() {
        m_window.resize(200, 60);
        m_first.setGeometry(10, 10, 60, 24);
        m_second.setGeometry(100, 10, 60, 24);
        m_second.setCaption(QStringLiteral("R&D"));
        m_window.show();
        m_window.activateWindow();
        m_active = QTest::qWaitForWindowActive(&m_window);
    }
    void SetUp() override { ASSERT_TRUE(m_active) << "focus needs an active window"; }
    static bool marked(SkinButton& button) {
        return button.grab().toImage().pixelColor(0, 0) == FocusMark::kMarkInk;
    }

    QWidget m_window;
    SkinButton m_first{&m_window};
    SkinButton m_second{&m_window};
    bool m_active = false;
};

TEST_F(FocusedButtons, TheFocusMarkShowsWhenTheKeyboardBroughtTheFocus) {
    m_first.setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(marked(m_first)) << "a click gives focus without a mark";
    QTest::keyClick(&m_first, Qt::Key_Tab);
    ASSERT_TRUE(m_second.hasFocus());
    EXPECT_TRUE(marked(m_second));
    EXPECT_FALSE(marked(m_first)) << "the mark goes with the focus";
    m_first.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&m_first, Qt::Key_Shift);
    EXPECT_TRUE(marked(m_first)) << "the keyboard is in use";
}

// A check box keeps its box whole under the mark, so that its state still shows.
TEST_F(FocusedButtons, ACheckBoxsMarkLeavesItsBoxWhole) {
    QImage box(16, 16, QImage::Format_ARGB32);
    box.fill(Qt::blue);
    m_second.setImages(&box, &box, &box, &box);
    m_second.setSquare(true);
    m_first.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&m_first, Qt::Key_Tab);
    ASSERT_TRUE(m_second.hasFocus());
    const QImage shown = m_second.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 12), QColor(Qt::blue)) << "the box's edge";
    EXPECT_EQ(shown.pixelColor(59, 0), FocusMark::kMarkInk) << "the mark beside the box";
}

// A caption is the button's text, but an ampersand in it (a macro's name, say) is no shortcut.
TEST_F(FocusedButtons, ACaptionMakesNoShortcut) {
    QSignalSpy clicks(&m_second, &SkinButton::clicked);
    m_first.setFocus();
    QTest::keyClick(m_window.windowHandle(), Qt::Key_D, Qt::AltModifier);
    EXPECT_FALSE(clicks.wait(300)) << "a shortcut clicks after a short pressed look";
    EXPECT_EQ(m_second.caption(), QStringLiteral("R&D"));
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// What a click sets off (a write to the mouse) does not wait for the button to be drawn; the
// button is drawn released right after, and also while the click's work waits in an event loop.
TEST(SkinButton, TheClickIsReportedBeforeTheButtonIsDrawnReleased) {
    struct Case {
        const char* name;
        bool toggle;
        bool waitsInTheClick;
        std::function<void(SkinButton&)> press, release;
    };
    const auto mousePress = [](SkinButton& b) { QTest::mousePress(&b, Qt::LeftButton); };
    const auto mouseRelease = [](SkinButton& b) { QTest::mouseRelease(&b, Qt::LeftButton); };
    const auto spacePress = [](SkinButton& b) { QTest::keyPress(&b, Qt::Key_Space); };
    const auto spaceRelease = [](SkinButton& b) { QTest::keyRelease(&b, Qt::Key_Space); };
    const auto nothing = [](SkinButton&) {};
    const auto enter = [](SkinButton& b) { QTest::keyClick(&b, Qt::Key_Return); };
    const Case cases[] = {
        {"mouse, push button", false, false, mousePress, mouseRelease},
        {"mouse, check box", true, false, mousePress, mouseRelease},
        {"Space", true, false, spacePress, spaceRelease},
        {"Enter", false, false, nothing, enter},
        {"mouse, a click that waits", false, true, mousePress, mouseRelease},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinButton button;
        button.resize(40, 20);
        button.setToggleMode(c.toggle);
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
        const PaintCounter counter(button);
        c.press(button);
        QCoreApplication::processEvents();
        const int pressedPaints = counter.paints;
        int paintsAtClick = -1, paintsAfterWaiting = -1;
        QObject::connect(&button, &SkinButton::clicked, [&] {
            paintsAtClick = counter.paints;
            if (c.waitsInTheClick) {
                QCoreApplication::processEvents();
                paintsAfterWaiting = counter.paints;
            }
        });
        c.release(button);
        EXPECT_EQ(paintsAtClick, pressedPaints) << "not drawn before the click is reported";
        if (c.waitsInTheClick) {
            EXPECT_GT(paintsAfterWaiting, paintsAtClick) << "drawn while the click's work waits";
        }
        QCoreApplication::processEvents();
        EXPECT_GT(counter.paints, pressedPaints) << "drawn released after it";
        EXPECT_TRUE(button.updatesEnabled());
        EXPECT_EQ(button.isChecked(), c.toggle);
    }
}

} // namespace
} // namespace oblen
