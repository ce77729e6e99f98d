#include "SkinMenu.h"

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
    void pointTo(int entry) { emit m_menu.entryButton(entry)->pointerMoved(m_menu.entryButton(entry)); }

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

} // namespace
} // namespace oblen
