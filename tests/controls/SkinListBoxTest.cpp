#include "controls/SkinListBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

class ListBox : public ::testing::Test {
  protected:
    ListBox() {
        m_list.resize(300, 200);
        m_list.setEditable(true);
        m_list.setSelectionStyle(true);
        m_list.addLine(QStringLiteral("               A"), SkinListBox::kPressMark);
        m_list.addLine(SkinListBox::numberLine(120), 0);
        m_list.addLine(QStringLiteral("               A"), SkinListBox::kReleaseMark);
        m_list.show();
        m_list.activateWindow();
        m_active = QTest::qWaitForWindowActive(&m_list);
        m_list.setCurrentRow(0);
    }
    void SetUp() override { ASSERT_TRUE(m_active); }
    QPoint lineCentre(int row) { return m_list.visualItemRect(m_list.item(row)).center(); }
    void doubleClick(int row) {
        QTest::mouseDClick(m_list.viewport(), Qt::LeftButton, {}, lineCentre(row));
    }

    SkinListBox m_list;
    bool m_active = false;
};

TEST_F(ListBox, PressAndReleaseLinesAreNotEditable) {
    doubleClick(0);
    EXPECT_FALSE(m_list.editing());
    doubleClick(2);
    EXPECT_FALSE(m_list.editing());
    doubleClick(1);
    EXPECT_TRUE(m_list.editing());
    EXPECT_EQ(m_list.editor()->text(), QStringLiteral("120"));
}

TEST_F(ListBox, EnterCommitsTheNumber) {
    QSignalSpy edited(&m_list, &SkinListBox::numberEdited);
    doubleClick(1);
    ASSERT_TRUE(m_list.editing());
    QLineEdit* editor = m_list.editor();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12x34567"));
    EXPECT_EQ(editor->text(), QStringLiteral("12345")) << "digits only, at most 5";
    editor->setText(QStringLiteral("1234"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(m_list.editing());
    EXPECT_EQ(m_list.item(1)->text(), QString(46, QLatin1Char(' ')) + QStringLiteral("1234"));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 1234);
    EXPECT_EQ(edited.at(0).at(1).toInt(), 1);
}

// The field lies on the dark list: its number must stay readable when the focus moves on.
TEST_F(ListBox, TheEditedNumberShowsWithoutTheFocus) {
    doubleClick(1);
    ASSERT_TRUE(m_list.editing());
    m_list.setFocus();
    ASSERT_FALSE(m_list.editor()->hasFocus());
    const QImage field = m_list.editor()->grab().toImage();
    int light = 0;
    for (int y = 0; y < field.height(); ++y) {
        for (int x = 0; x < field.width(); ++x) {
            light += field.pixelColor(x, y).lightness() > 160 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 10) << "the digits";
}

TEST_F(ListBox, EscapeRestoresAndTellsNobody) {
    QSignalSpy edited(&m_list, &SkinListBox::numberEdited);
    doubleClick(1);
    ASSERT_TRUE(m_list.editing());
    m_list.editor()->setText(QStringLiteral("999"));
    QTest::keyClick(m_list.editor(), Qt::Key_Escape);
    EXPECT_FALSE(m_list.editing());
    EXPECT_EQ(m_list.item(1)->text(), SkinListBox::numberLine(120));
    EXPECT_EQ(edited.count(), 0);
}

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
    EXPECT_EQ(left.at(0).at(1).toInt(), SkinListBox::kReleaseMark);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.at(0).at(0).toInt(), 1);
    m_list.setLocked(true);
    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, lineCentre(0));
    EXPECT_EQ(m_list.currentRow(), 1) << "a locked list ignores clicks";
}

TEST_F(ListBox, ALeftClickCommitsAnOpenEdit) {
    QSignalSpy edited(&m_list, &SkinListBox::numberEdited);
    doubleClick(1);
    m_list.editor()->setText(QStringLiteral("70"));
    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, lineCentre(0));
    EXPECT_FALSE(m_list.editing());
    EXPECT_EQ(m_list.item(1)->text(), SkinListBox::numberLine(70));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(1).toInt(), 1) << "the line selected before the click";
}

// The macro list, which reports clicks, shows the skin's pattern; other lists are plain dark,
// and a disabled list is greyed.
TEST(ListBoxBackground, PatternOnlyForAListThatReportsClicks) {
    SkinListBox list;
    list.loadMarks(OBLEN_SKIN_ROOT);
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
