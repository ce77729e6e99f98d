// What a screen reader learns of each kind of skinned control: role, name, and state or value.
#include "agent/ProgressMarker.h"
#include "controls/AccessibleNames.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/SkinLineEdit.h"
#include "controls/SkinListBox.h"
#include "controls/SkinMenu.h"
#include "controls/SkinSlider.h"
#include "controls/WindowShape.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

const std::filesystem::path kSkin = OBLEN_SKIN_ROOT;

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString name(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

class Accessibility : public ::testing::Test {
  protected:
    QWidget m_window;
};

TEST_F(Accessibility, ButtonsCheckBoxesAndPictures) {
    auto* push = new SkinButton(&m_window);
    push->setCaption(QStringLiteral("Apply"));
    auto* box = new SkinButton(&m_window);
    box->setCaption(QStringLiteral("1000"));
    box->setToggleMode(true);
    box->setChecked(true);
    auto* picture = new SkinButton(&m_window);
    picture->setAccessibleName(AccessibleNames(kSkin).name(AccessibleNames::Name::Close));
    auto* disabled = new SkinButton(&m_window);
    disabled->setEnabled(false);

    struct Case {
        SkinButton* button;
        QAccessible::Role role;
        QString name;
        bool checkable, checked;
    };
    const Case cases[] = {
        {push, QAccessible::Button, QStringLiteral("Apply"), false, false},
        {box, QAccessible::CheckBox, QStringLiteral("1000"), true, true},
        {picture, QAccessible::Button, QStringLiteral("Close"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface* button = accessible(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), c.role);
        EXPECT_EQ(button->text(QAccessible::Name), c.name);
        EXPECT_EQ(button->state().checkable, c.checkable);
        EXPECT_EQ(button->state().checked, c.checked);
        EXPECT_TRUE(button->state().focusable);
    }
    EXPECT_TRUE(accessible(disabled)->state().disabled);

    // A screen reader presses and toggles them through their actions, and has its answer
    // before the click runs (which may open a modal dialog).
    QSignalSpy clicks(push, &SkinButton::clicked);
    accessible(push)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(clicks.wait(1000));
    accessible(box)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->isChecked(); }, 1000));
    EXPECT_FALSE(accessible(box)->state().checked);
}

TEST_F(Accessibility, LabelsAndTheFieldsTheyName) {
    auto* label = new SkinLabel(&m_window);
    label->setText(QStringLiteral("Interval (ms)"));
    auto* field = new SkinLineEdit(&m_window);
    field->setText(QStringLiteral("10"));
    label->setBuddy(field);
    EXPECT_EQ(accessible(label)->role(), QAccessible::StaticText);
    EXPECT_EQ(name(label), QStringLiteral("Interval (ms)"));
    EXPECT_EQ(accessible(field)->role(), QAccessible::EditableText);
    EXPECT_EQ(name(field), QStringLiteral("Interval (ms)"));
    EXPECT_EQ(accessible(field)->text(QAccessible::Value), QStringLiteral("10"));

    // A check box without a caption takes its name from the label beside it too.
    auto* box = new SkinButton(&m_window);
    box->setToggleMode(true);
    auto* boxLabel = new SkinLabel(&m_window);
    boxLabel->setText(QStringLiteral("Record delays"));
    boxLabel->setBuddy(box);
    EXPECT_EQ(name(box), QStringLiteral("Record delays"));
}

TEST_F(Accessibility, SlidersTellTheirValueAndTakeOneAsTheUsers) {
    const QImage thumb =
        loadPicture(QString::fromStdString((kSkin / "images/0409/controls/x.png").string()));
    auto* slider = new SkinSlider(Qt::Vertical, 10008, thumb, QImage(), &m_window);
    slider->resize(22, 181);
    slider->setRange(1, 92);
    slider->setValue(40);
    slider->setAccessibleName(AccessibleNames(kSkin).stageSlider(0, AccessibleNames::Axis::X));
    QAccessibleInterface* iface = accessible(slider);
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Stage 1 X resolution"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("40"));
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 40);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 92);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);

    QSignalSpy chosen(slider, &SkinSlider::valueChosen);
    value->setCurrentValue(50);
    EXPECT_EQ(slider->value(), 50);
    ASSERT_EQ(chosen.count(), 1) << "stored like a change made with the keys";
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 50);
    value->setCurrentValue(500);
    EXPECT_EQ(slider->value(), 92) << "past the end: the end";
}

TEST_F(Accessibility, ListLinesAreReadWithoutPaddingAndWithTheirMarks) {
    auto* list = new SkinListBox(&m_window);
    list->loadMarks(kSkin);
    list->addLine(QStringLiteral("               Left Ctrl"), SkinListBox::kPressMark);
    list->addLine(SkinListBox::numberLine(40), 0);
    list->addLine(QStringLiteral("               Left Ctrl"), SkinListBox::kReleaseMark);
    QAccessibleInterface* iface = accessible(list);
    EXPECT_EQ(iface->role(), QAccessible::List);
    ASSERT_EQ(iface->childCount(), 3);
    const QString lines[] = {QStringLiteral("Left Ctrl, pressed"), QStringLiteral("40"),
                             QStringLiteral("Left Ctrl, released")};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(iface->child(row)->role(), QAccessible::ListItem);
        EXPECT_EQ(iface->child(row)->text(QAccessible::Name), lines[row]);
    }
}

TEST_F(Accessibility, MenusAndTheirEntries) {
    SkinMenu menu(&m_window);
    menu.addEntry(QStringLiteral("Left click"), 1);
    menu.addEntry(QStringLiteral("Basic"), 20);
    menu.addSubEntry(1, QStringLiteral("Copy"), 2);
    menu.open(10, 10);
    QAccessibleInterface* iface = accessible(&menu);
    EXPECT_EQ(iface->role(), QAccessible::PopupMenu);
    ASSERT_EQ(iface->childCount(), 2);
    EXPECT_EQ(iface->child(0)->role(), QAccessible::MenuItem);
    EXPECT_EQ(iface->child(1)->text(QAccessible::Name), QStringLiteral("Basic"));
    EXPECT_FALSE(iface->child(0)->state().focusable) << "the menu keeps the keyboard";
    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_TRUE(iface->child(0)->state().focused) << "the current entry";
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Right);
    ASSERT_NE(menu.openSubmenu(), nullptr);
    QAccessibleInterface* sub = accessible(menu.openSubmenu());
    EXPECT_EQ(sub->role(), QAccessible::PopupMenu);
    EXPECT_EQ(sub->child(0)->role(), QAccessible::MenuItem);
    EXPECT_EQ(sub->child(0)->text(QAccessible::Name), QStringLiteral("Copy"));
}

TEST_F(Accessibility, TheProgressMarkerTellsHowFarItIs) {
    auto* marker = new ProgressMarker(&m_window);
    marker->setRange(0, 100);
    marker->setPosition(60);
    QAccessibleInterface* iface = accessible(marker);
    EXPECT_EQ(iface->role(), QAccessible::ProgressBar);
    ASSERT_NE(iface->valueInterface(), nullptr);
    EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), 60);
    EXPECT_EQ(iface->valueInterface()->maximumValue().toInt(), 100);
}

} // namespace
} // namespace oblen
