#include "controls/SkinMenu.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

TEST(SkinMenu, APlainEntryReportsItsIndexAndIdInTheHighWord) {
    SkinMenu menu;
    menu.addEntry(QStringLiteral("Left click"), 1);
    menu.addEntry(QStringLiteral("Right click"), 2);
    menu.addEntry(QStringLiteral("Middle click"), 3);
    menu.open(10, 10);
    EXPECT_EQ(menu.size(), QSize(170, 3 * 23));
    QSignalSpy chosen(&menu, &SkinMenu::chosen);
    QTest::mouseClick(menu.entryButton(1), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 65536);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 2 * 65536);
}

class Submenus : public ::testing::Test {
  protected:
    Submenus() {
        m_menu.addEntry(QStringLiteral("Key"), 6);
        m_menu.addEntry(QStringLiteral("Basic"), 20);
        m_menu.addSubEntry(1, QStringLiteral("Cut"), 1);
        m_menu.addSubEntry(1, QStringLiteral("Copy"), 2);
        m_menu.addEntry(QStringLiteral("Disabled"), 16);
        m_menu.setScreenWidth(1000);
    }
    void pointTo(int entry) {
        emit m_menu.entryButton(entry)->pointerMoved(m_menu.entryButton(entry));
    }

    SkinMenu m_menu;
};

TEST_F(Submenus, ASubEntryReportsBothLevels) {
    m_menu.open(100, 50);
    pointTo(1);
    SkinSubmenu* sub = m_menu.openSubmenu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(100 + 150 + 20, 50 + 23)) << "beside its entry";
    QSignalSpy chosen(&m_menu, &SkinMenu::chosen);
    QTest::mouseClick(m_menu.entryButton(1), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 0) << "an entry with a sub-menu is not chosen itself";
    QTest::mouseClick(sub->button(1), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1 * 65536 + 1);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 20 * 65536 + 2);
}

TEST_F(Submenus, NearTheRightEdgeItOpensToTheLeft) {
    m_menu.open(900, 50);
    pointTo(1);
    ASSERT_NE(m_menu.openSubmenu(), nullptr);
    EXPECT_EQ(m_menu.openSubmenu()->x(), 900 + 170 - 170 - 150);
}

TEST_F(Submenus, MovingToAPlainEntryClosesTheSubmenu) {
    m_menu.open(100, 50);
    pointTo(1);
    ASSERT_NE(m_menu.openSubmenu(), nullptr);
    pointTo(1);
    EXPECT_NE(m_menu.openSubmenu(), nullptr) << "staying on the entry keeps it open";
    pointTo(2);
    EXPECT_EQ(m_menu.openSubmenu(), nullptr);
    pointTo(1);
    EXPECT_NE(m_menu.openSubmenu(), nullptr) << "and it opens again";
}

TEST_F(Submenus, TheKeyboardChoosesAPlainEntryOrEscapes) {
    m_menu.open(100, 50);
    QSignalSpy chosen(&m_menu, &SkinMenu::chosen);
    QSignalSpy closed(&m_menu, &SkinMenu::closed);
    QTest::keyClick(&m_menu, Qt::Key_Up);
    EXPECT_EQ(m_menu.currentEntry(), 2) << "from none, Up starts at the last entry";
    EXPECT_TRUE(m_menu.entryButton(2)->hovered()) << "lit as under the pointer";
    QTest::keyClick(&m_menu, Qt::Key_Down);
    EXPECT_EQ(m_menu.currentEntry(), 0) << "round the end";
    EXPECT_FALSE(m_menu.entryButton(2)->hovered());
    QTest::keyClick(&m_menu, Qt::Key_Right);
    EXPECT_EQ(m_menu.openSubmenu(), nullptr) << "a plain entry has no sub-menu to open";
    QTest::keyClick(&m_menu, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 0);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 6 * 65536);
    EXPECT_FALSE(m_menu.isVisible()) << "choosing closes the menu";
    EXPECT_EQ(closed.count(), 1);

    SkinMenu other;
    other.addEntry(QStringLiteral("Left click"), 1);
    other.open(10, 10);
    QSignalSpy otherChosen(&other, &SkinMenu::chosen);
    QSignalSpy otherClosed(&other, &SkinMenu::closed);
    QTest::keyClick(&other, Qt::Key_Down);
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(otherClosed.count(), 1);
    EXPECT_EQ(otherChosen.count(), 0);
}

TEST_F(Submenus, TheKeyboardGoesIntoASubmenuAndOutAgain) {
    m_menu.open(100, 50);
    QSignalSpy chosen(&m_menu, &SkinMenu::chosen);
    QTest::keyClick(&m_menu, Qt::Key_Down);
    QTest::keyClick(&m_menu, Qt::Key_Down);
    EXPECT_EQ(m_menu.openSubmenu(), nullptr) << "the keyboard opens a sub-menu only when asked";
    QTest::keyClick(&m_menu, Qt::Key_Right);
    SkinSubmenu* sub = m_menu.openSubmenu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(100 + 150 + 20, 50 + 23));
    EXPECT_EQ(sub->cursor().current(), 0);
    QTest::keyClick(&m_menu, Qt::Key_Left);
    EXPECT_EQ(m_menu.openSubmenu(), nullptr);
    EXPECT_EQ(m_menu.currentEntry(), 1) << "back on the sub-menu's entry";
    QTest::keyClick(&m_menu, Qt::Key_Return);
    ASSERT_NE(m_menu.openSubmenu(), nullptr) << "Enter opens it too";
    QTest::keyClick(&m_menu, Qt::Key_Escape);
    EXPECT_EQ(m_menu.openSubmenu(), nullptr) << "Escape closes the sub-menu first";
    EXPECT_TRUE(m_menu.isVisible());
    QTest::keyClick(&m_menu, Qt::Key_Right);
    QTest::keyClick(&m_menu, Qt::Key_Down);
    QTest::keyClick(&m_menu, Qt::Key_Enter);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1 * 65536 + 1);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 20 * 65536 + 2);
    EXPECT_FALSE(m_menu.isVisible());
}

// The open menu takes every pointer event, also those over its sub-menu (a window of its own):
// they must still reach the sub-menu's entries.
TEST_F(Submenus, ThePointerReachesTheSubmenuThroughTheMenu) {
    m_menu.open(100, 50);
    pointTo(1);
    SkinSubmenu* sub = m_menu.openSubmenu();
    ASSERT_NE(sub, nullptr);
    QSignalSpy chosen(&m_menu, &SkinMenu::chosen);
    const QPoint copy = m_menu.mapFromGlobal(sub->button(1)->mapToGlobal(QPoint(20, 10)));
    QTest::mouseMove(&m_menu, copy);
    EXPECT_EQ(sub->cursor().current(), 1);
    EXPECT_TRUE(sub->button(1)->hovered());
    QTest::mouseClick(&m_menu, Qt::LeftButton, {}, copy);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 20 * 65536 + 2);
}

TEST_F(Submenus, AClickOutsideClosesTheMenu) {
    m_menu.open(100, 50);
    QSignalSpy closed(&m_menu, &SkinMenu::closed);
    QSignalSpy chosen(&m_menu, &SkinMenu::chosen);
    QTest::mouseClick(&m_menu, Qt::LeftButton, {}, QPoint(-50, -50));
    EXPECT_FALSE(m_menu.isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(chosen.count(), 0);
}

} // namespace
} // namespace oblen
