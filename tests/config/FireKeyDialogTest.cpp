// The fire-key dialog: its options, its fields, and when it captures keys.
#include "config/dialogs/FireKeyDialog.h"
#include "controls/SkinLineEdit.h"
#include "tests/config/DialogDriver.h"
#include "tests/config/FakeKeySource.h"
#include "tests/config/SkinRoot.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using test::click;
using test::control;
using test::showActive;
using test::shownKeys;

using test::kSkin;
constexpr int kCodeF = 0x09;

class FireKey : public ::testing::Test {
  protected:
    std::unique_ptr<FireKeyDialog> open(const FireKeySettings& current = {}) {
        auto dialog =
            std::make_unique<FireKeyDialog>(kSkin, DialogTexts{"Rapid fire", "Rapid fire"}, current,
                                            m_layout, nullptr, m_sources.factory());
        showActive(*dialog);
        return dialog;
    }
    static SkinLineEdit* field(FireKeyDialog& dialog, const char* name) {
        return dialog.findChild<SkinLineEdit*>(QString::fromLatin1(name));
    }
    static std::vector<bool> checkedOptions(FireKeyDialog& dialog) {
        std::vector<bool> checked;
        for (const char* name : {"option0", "option1", "option2", "option3"}) {
            checked.push_back(control(dialog, name)->isChecked());
        }
        return checked;
    }
    KeyDelivery delivery() const { return m_sources.current()->delivery(); }

    UsKeyboardLayout m_layout;
    test::FakeKeySources m_sources;
};

TEST_F(FireKey, OpensShowingWhatItIsGiven) {
    struct Case {
        const char* name;
        FireKeySettings current;
        std::vector<bool> checked;
        QString key, count, interval;
        KeyDelivery delivery;
        FireKeySettings confirmed;
    };
    const Case cases[] = {
        {"the defaults",
         {},
         {true, false, false, false},
         "",
         "3",
         "10",
         KeyDelivery::Suspended,
         {FireMode::LeftClick, kFireLeftClick, 3, 10}},
        {"a right click",
         {FireMode::RightClick, kFireRightClick, 5, 35},
         {false, true, false, false},
         "",
         "5",
         "35",
         KeyDelivery::Suspended,
         {FireMode::RightClick, kFireRightClick, 5, 35}},
        {"a key",
         {FireMode::Key, kCodeF, 255, 0},
         {false, false, false, true},
         "F",
         "255",
         "0",
         KeyDelivery::Enabled,
         {FireMode::Key, kCodeF, 255, 0}},
        {"the key option with no key",
         {FireMode::Key, 0, 3, 10},
         {false, false, false, true},
         "",
         "3",
         "10",
         KeyDelivery::Enabled,
         {FireMode::Key, kNoKeyCode, 3, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = open(c.current);
        EXPECT_EQ(checkedOptions(*dialog), c.checked);
        EXPECT_EQ(shownKeys(*dialog), c.key);
        EXPECT_EQ(field(*dialog, "count")->text(), c.count);
        EXPECT_EQ(field(*dialog, "interval")->text(), c.interval);
        EXPECT_EQ(delivery(), c.delivery);
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        EXPECT_EQ(dialog->result(), SkinDialog::Confirmed);
        EXPECT_EQ(dialog->settings(), c.confirmed);
    }
}

TEST_F(FireKey, TheOptionChosenLastDecidesWhatIsFired) {
    auto dialog = open();
    click(*dialog, "option3");
    EXPECT_EQ(checkedOptions(*dialog), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(delivery(), KeyDelivery::Enabled);
    m_sources.current()->tap('F');
    EXPECT_EQ(shownKeys(*dialog), "F");

    click(*dialog, "option1");
    EXPECT_EQ(checkedOptions(*dialog), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(delivery(), KeyDelivery::Suspended);
    click(*dialog, "option1");
    EXPECT_EQ(checkedOptions(*dialog), (std::vector<bool>{false, true, false, false}))
        << "a chosen option stays chosen when clicked again";
    click(*dialog, "ok");
    EXPECT_EQ(dialog->result(), SkinDialog::Confirmed);
    EXPECT_EQ(dialog->settings(), (FireKeySettings{FireMode::RightClick, kFireRightClick, 3, 10}))
        << "a right click, not the key";

    // Back on the key option, the key captured earlier is still there.
    auto again = open({FireMode::MiddleClick, kFireMiddleClick, 3, 10});
    click(*again, "option3");
    m_sources.current()->tap('F');
    click(*again, "option0");
    click(*again, "option3");
    click(*again, "ok");
    EXPECT_EQ(again->settings(), (FireKeySettings{FireMode::Key, kCodeF, 3, 10}));
}

TEST_F(FireKey, DigitsTypedIntoAFieldAreNeverTakenAsTheKey) {
    auto dialog = open({FireMode::Key, kCodeF, 3, 10});
    SkinLineEdit* count = field(*dialog, "count");
    SkinLineEdit* interval = field(*dialog, "interval");
    QTest::mouseClick(count, Qt::LeftButton);
    ASSERT_TRUE(count->hasFocus());
    EXPECT_EQ(delivery(), KeyDelivery::Suspended);
    // What the library would report, had it delivered, and what the field gets.
    count->clear();
    m_sources.current()->tap('5');
    QTest::keyClicks(count, "5");

    QTest::keyClick(count, Qt::Key_Tab);
    ASSERT_TRUE(interval->hasFocus());
    EXPECT_EQ(delivery(), KeyDelivery::Suspended) << "from one field to the other";
    interval->clear();
    m_sources.current()->tap('2');
    QTest::keyClicks(interval, "20");

    QTest::mouseClick(control(*dialog, "option3"), Qt::LeftButton);
    EXPECT_EQ(delivery(), KeyDelivery::Enabled) << "out of the fields, capturing again";
    EXPECT_EQ(shownKeys(*dialog), "F");
    m_sources.current()->tap('G');
    EXPECT_EQ(shownKeys(*dialog), "G");
    QTest::keyClick(dialog.get(), Qt::Key_Enter);
    EXPECT_EQ(dialog->settings(), (FireKeySettings{FireMode::Key, 0x0A, 5, 20}));
}

TEST_F(FireKey, FieldsReadAsNumbersThatFitAByte) {
    struct Case {
        QString text;
        uint8_t value;
    };
    const Case cases[] = {
        {"7", 7}, {"255", 255}, {"256", 255}, {"999", 255}, {"010", 10},
        {"", 0},  {"abc", 0},   {"1a", 0},    {"-1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto dialog = open();
        field(*dialog, "count")->setText(c.text);
        field(*dialog, "interval")->setText(c.text);
        click(*dialog, "ok");
        EXPECT_EQ(dialog->settings().count, c.value);
        EXPECT_EQ(dialog->settings().interval, c.value);
    }
    auto dialog = open();
    field(*dialog, "count")->setFocus();
    field(*dialog, "count")->selectAll();
    QTest::keyClicks(field(*dialog, "count"), "1234");
    EXPECT_EQ(field(*dialog, "count")->text(), "123") << "a fourth digit is refused";
}

TEST_F(FireKey, CancelGivesNothingBack) {
    auto dialog = open();
    click(*dialog, "option3");
    m_sources.current()->tap('F');
    click(*dialog, "cancel");
    EXPECT_EQ(dialog->result(), SkinDialog::Cancelled);
    EXPECT_EQ(m_sources.current(), nullptr) << "the key source went with the dialog";
}

TEST_F(FireKey, KeyboardWorksTheControlsWhileNoKeyIsCaptured) {
    auto dialog = open();
    SkinButton* left = control(*dialog, "option0");
    left->setFocus();
    // Arrows move among the options, Space chooses one, Tab goes on to the fields.
    QTest::keyClick(left, Qt::Key_Right);
    SkinButton* right = control(*dialog, "option1");
    ASSERT_TRUE(right->hasFocus());
    QTest::keyClick(right, Qt::Key_Space);
    EXPECT_EQ(checkedOptions(*dialog), (std::vector<bool>{false, true, false, false}));
    QTest::keyClick(right, Qt::Key_Tab);
    EXPECT_TRUE(field(*dialog, "count")->hasFocus());

    // Once the key option captures, Tab and Space are keys to capture.
    SkinButton* keyOption = control(*dialog, "option3");
    keyOption->setFocus();
    QTest::keyClick(keyOption, Qt::Key_Space);
    ASSERT_EQ(delivery(), KeyDelivery::Enabled);
    QTest::keyClick(keyOption, Qt::Key_Tab);
    EXPECT_TRUE(keyOption->hasFocus());
}

TEST_F(FireKey, ScreenReadersReadOptionsFieldsAndKey) {
    auto dialog = open({FireMode::Key, kCodeF, 3, 10});
    struct Case {
        QObject* control;
        QAccessible::Role role;
        QString name;
        bool checked;
    };
    const Case cases[] = {
        {control(*dialog, "option0"), QAccessible::RadioButton, "Left", false},
        {control(*dialog, "option3"), QAccessible::RadioButton, "Keyboard key", true},
        {control(*dialog, "keys"), QAccessible::StaticText, "F", false},
        {field(*dialog, "count"), QAccessible::EditableText, "Repeat count", false},
        {field(*dialog, "interval"), QAccessible::EditableText, "Interval (ms)", false},
        {control(*dialog, "ok"), QAccessible::Button, "OK", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
        EXPECT_EQ(accessible->state().checked, c.checked);
    }
}

} // namespace
} // namespace oblen
