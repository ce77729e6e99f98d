#include "controls/SkinListBox.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

class ListBox : public ::testing::Test {
  protected:
    ListBox() {
        m_list.resize(300, 200);
        m_list.setSelectionStyle(true);
        m_list.setLines({"Reload", "Build", "Crouch"});
        m_list.show();
        m_list.activateWindow();
        m_active = QTest::qWaitForWindowActive(&m_list);
        m_list.setCurrentRow(0);
    }
    void SetUp() override { ASSERT_TRUE(m_active); }
    QPoint lineCentre(int row) { return m_list.lineRect(row).center(); }

    SkinListBox m_list;
    bool m_active = false;
};

TEST_F(ListBox, ClicksNotifyOnlyWhenAskedFor) {
    QSignalSpy left(&m_list, &SkinListBox::leftClicked);
    QSignalSpy right(&m_list, &SkinListBox::rightClicked);
    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, lineCentre(2));
    QTest::mouseClick(m_list.viewport(), Qt::RightButton, {}, lineCentre(1));
    EXPECT_EQ(left.count(), 0);
    EXPECT_EQ(right.count(), 0);
    m_list.setNotifyClicks(true);
    m_list.setRightClicksOff(false);
    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, lineCentre(2));
    QTest::mouseClick(m_list.viewport(), Qt::RightButton, {}, lineCentre(1));
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.at(0).at(0).toInt(), 2);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.at(0).at(0).toInt(), 1);
    m_list.setLocked(true);
    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, lineCentre(0));
    EXPECT_EQ(m_list.currentRow(), 1) << "a locked list ignores clicks";
}

// The macro list, which reports clicks, shows the skin's pattern; other lists are plain dark,
// and a disabled list is greyed.
TEST(ListBoxBackground, PatternOnlyForAListThatReportsClicks) {
    SkinListBox list;
    list.loadBackground(OBLEN_SKIN_ROOT);
    EXPECT_EQ(list.backgroundBrush().color(), QColor(6, 6, 6));
    EXPECT_TRUE(list.backgroundBrush().textureImage().isNull());
    list.setNotifyClicks(true);
    EXPECT_FALSE(list.backgroundBrush().textureImage().isNull());
    list.setEnabled(false);
    EXPECT_TRUE(list.backgroundBrush().textureImage().isNull());
    EXPECT_NE(list.backgroundBrush().color(), QColor(6, 6, 6));
}

} // namespace
} // namespace oblen
