// The gallery's main window driven from the keyboard alone, as a user without a mouse does.
#include "controls/FocusMark.h"
#include "skin/SkinTheme.h"
#include "tools/tunegallery/MainPreview.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

QString nameOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

class MainWindowKeyboard : public ::testing::Test {
  protected:
    MainWindowKeyboard() {
        m_window.show();
        m_window.activateWindow();
        m_active = QTest::qWaitForWindowActive(&m_window);
    }
    void SetUp() override { ASSERT_TRUE(m_active) << "focus needs an active window"; }

    gallery::MainPreview m_window{std::filesystem::path(OBLEN_SKIN_ROOT), 1};
    bool m_active = false;
};

// Tab goes through the window as it reads: title bar, tabs, the page top to bottom, the
// profiles, the command row, and round again. Labels and the row badges are passed over.
TEST_F(MainWindowKeyboard, TabReachesTheControlsInOrder) {
    const QStringList expected = {"Minimise",
                                  "Close",
                                  "Buttons",
                                  "Performance",
                                  "Lighting",
                                  "About",
                                  "Left click",
                                  "Right click",
                                  "Middle click",
                                  "Back",
                                  "Forward",
                                  "DPI up",
                                  "DPI cycle",
                                  "Scroll up",
                                  "Scroll down",
                                  "Pointer acceleration",
                                  "Pointer speed",
                                  "Wheel scroll lines",
                                  "Double-click speed",
                                  "125",
                                  "250",
                                  "500",
                                  "1000",
                                  "Profile 1",
                                  "Profile 2",
                                  "Profile 3",
                                  "Profile 4",
                                  "Profile 5",
                                  "Export",
                                  "Import",
                                  "Reset profile",
                                  "Reset all",
                                  "OK",
                                  "Cancel",
                                  "Apply"};
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr) << "the window gives the focus to its first control";
    QStringList reached = {nameOf(first)};
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first) {
            break;
        }
        reached << nameOf(QApplication::focusWidget());
    }
    EXPECT_EQ(reached, expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), QStringLiteral("Apply"));
}

TEST_F(MainWindowKeyboard, TheFocusedControlShowsTheMark) {
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(nameOf(focused), QStringLiteral("Right click"));
    const QImage shot = m_window.grab().toImage();
    const QRect edge = focused->geometry();
    EXPECT_EQ(shot.pixelColor(edge.topLeft()), QColor(FocusMark::kMarkInk));
    EXPECT_EQ(shot.pixelColor(edge.bottomRight()), QColor(FocusMark::kMarkInk));
    const QRect other = m_window.childAt(edge.center() + QPoint(0, 28))->geometry();
    EXPECT_NE(shot.pixelColor(other.topLeft()), QColor(FocusMark::kMarkInk))
        << "the next row has no mark";
}

} // namespace
} // namespace oblen
