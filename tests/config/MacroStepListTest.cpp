// The macro editor's step list on its own: a SkinListBox showing a MacroStepModel through the
// MacroStepDelegate, offscreen. A delay is edited in place; a screen reader hears the steps.
#include "config/macro/MacroStepModel.h"
#include "config/macro/editor/MacroStepDelegate.h"
#include "controls/SkinListBox.h"
#include "tests/config/MacroStepValues.h"
#include "tests/config/SkinRoot.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using test::delay;
using test::press;
using test::release;

class StepList : public ::testing::Test {
  protected:
    StepList() {
        for (const MacroEvent& step : {press(4), delay(12), release(4)}) {
            m_steps.insert(m_steps.count(), step);
        }
        m_list.resize(300, 200);
        m_list.setSelectionStyle(true);
        MacroStepDelegate::showIn(m_list, m_model, test::kSkin);
        m_list.show();
        m_list.activateWindow();
        m_active = QTest::qWaitForWindowActive(&m_list);
        m_list.setCurrentRow(0);
        QObject::connect(&m_model, &MacroStepModel::delayEdited,
                         [this](int row) { m_edited << QString::number(row); });
    }
    void SetUp() override { ASSERT_TRUE(m_active); }
    QPoint lineCentre(int row) const { return m_list.lineRect(row).center(); }
    void doubleClick(int row) {
        QTest::mouseDClick(m_list.viewport(), Qt::LeftButton, {}, lineCentre(row));
    }
    QLineEdit* field() const {
        return qobject_cast<QLineEdit*>(m_list.indexWidget(m_list.currentIndex()));
    }

    MacroSteps m_steps;
    MacroStepModel m_model{m_steps, [](const MacroEvent&) { return QStringLiteral("A"); }};
    SkinListBox m_list;
    bool m_active = false;
    QStringList m_edited; // the rows whose delay the model was told of
};

TEST_F(StepList, OnlyADelayOpensForEditingOnADoubleClick) {
    doubleClick(0);
    EXPECT_FALSE(m_list.editing());
    doubleClick(2);
    EXPECT_FALSE(m_list.editing());
    EXPECT_EQ(m_list.currentRow(), 2) << "the double click still selects";
    doubleClick(1);
    ASSERT_TRUE(m_list.editing());
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->text(), QStringLiteral("120"));
    EXPECT_EQ(field()->geometry(), QRect(m_list.lineRect(1).left() + 145, m_list.lineRect(1).top(),
                                         55, SkinListBox::kItemHeight));
    m_list.setLocked(true);
    QTest::keyClick(field(), Qt::Key_Escape);
    doubleClick(1);
    EXPECT_FALSE(m_list.editing()) << "a locked list opens nothing";
}

TEST_F(StepList, EnterKeepsTheNumberTyped) {
    doubleClick(1);
    ASSERT_NE(field(), nullptr);
    QLineEdit* editor = field();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12x34567"));
    EXPECT_EQ(editor->text(), QStringLiteral("12345")) << "digits only, at most 5";
    editor->setText(QStringLiteral("1234"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(m_list.editing());
    EXPECT_EQ(m_steps.steps()[1], delay(123));
    EXPECT_EQ(m_list.lineText(1), QStringLiteral("1230")) << "shown as stored";
    EXPECT_EQ(m_edited, QStringList{"1"});
    EXPECT_EQ(m_list.currentRow(), 1);
}

TEST_F(StepList, EscapeKeepsTheDelayAndTellsNobody) {
    doubleClick(1);
    ASSERT_NE(field(), nullptr);
    field()->setText(QStringLiteral("999"));
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_FALSE(m_list.editing());
    EXPECT_EQ(m_steps.steps()[1], delay(12));
    EXPECT_TRUE(m_edited.isEmpty());
}

// The field lies on the dark list: its number must stay readable when the focus moves on, and
// the field stays open until Enter, Escape or a click ends it.
TEST_F(StepList, TheFieldStaysOpenAndReadableWithoutTheFocus) {
    doubleClick(1);
    ASSERT_NE(field(), nullptr);
    m_list.setFocus();
    ASSERT_TRUE(m_list.editing());
    ASSERT_FALSE(field()->hasFocus());
    const QImage image = field()->grab().toImage();
    int light = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            light += image.pixelColor(x, y).lightness() > 160 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 10) << "the digits";
}

// Whatever ends an open edit other than Escape keeps the number typed: a click in the list, an
// arrow that moves to another step, or a command.
TEST_F(StepList, AClickAnArrowOrACommandKeepsTheNumberTyped) {
    m_list.setKeyboardAllowed(true);
    struct Case {
        const char* how;
        std::function<void()> end;
        int currentAfter;
    };
    const Case cases[] = {
        {"a click on another step",
         [this] { QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, lineCentre(0)); }, 0},
        {"the down arrow", [this] { QTest::keyClick(field(), Qt::Key_Down); }, 2},
        {"a command", [this] { m_list.commitEdit(); }, 1},
    };
    int delayMs = 70;
    for (const Case& c : cases) {
        m_edited.clear();
        doubleClick(1);
        ASSERT_NE(field(), nullptr) << c.how;
        field()->setText(QString::number(delayMs));
        c.end();
        EXPECT_FALSE(m_list.editing()) << c.how;
        EXPECT_EQ(m_list.lineText(1), QString::number(delayMs)) << c.how;
        EXPECT_EQ(m_edited, QStringList{"1"}) << c.how;
        EXPECT_EQ(m_list.currentRow(), c.currentAfter) << c.how;
        delayMs += 10;
    }
}

TEST_F(StepList, AScreenReaderHearsEachStepWithHowItsKeyGoes) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&m_list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 3);
    const QString lines[] = {QStringLiteral("A, pressed"), QStringLiteral("120"),
                             QStringLiteral("A, released")};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->child(row)->role(), QAccessible::ListItem);
        EXPECT_EQ(list->child(row)->text(QAccessible::Name), lines[row]);
    }
}

} // namespace
} // namespace oblen
