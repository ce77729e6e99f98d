// The name dialog: a field of at most 20 characters with the focus in it.
#include "config/dialogs/NameDialog.h"
#include "controls/SkinLineEdit.h"
#include "tests/config/DialogDriver.h"
#include "tests/config/SkinRoot.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using test::click;
using test::showActive;

using test::kSkin;
// One character, two UTF-16 units.
const QString kFace = QString::fromUtf8("\U0001F600");

class Name : public ::testing::Test {
  protected:
    NameDialog m_dialog{kSkin, {"New macro", "Name of the new macro"}};
    SkinLineEdit* m_field = m_dialog.findChild<SkinLineEdit*>("name");
};

TEST_F(Name, TheFieldHasTheFocusAndEnterConfirmsTheName) {
    showActive(m_dialog);
    EXPECT_TRUE(m_field->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "Reload combo");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.result(), SkinDialog::Confirmed);
    EXPECT_EQ(m_dialog.name(), "Reload combo");
}

TEST_F(Name, TakesAtMostTwentyCharacters) {
    const QString twenty = "abcdefghijklmnopqrst";
    struct Case {
        const char* name;
        std::function<void(SkinLineEdit&)> enter;
        QString kept;
    };
    const Case cases[] = {
        {"typed", [&](SkinLineEdit& f) { QTest::keyClicks(&f, twenty + "u"); }, twenty},
        {"pasted",
         [&](SkinLineEdit& f) {
             QApplication::clipboard()->setText(twenty + "uvw");
             f.paste();
         },
         twenty},
        {"typed after twenty pasted",
         [&](SkinLineEdit& f) {
             QApplication::clipboard()->setText(twenty);
             f.paste();
             QTest::keyClicks(&f, "x");
         },
         twenty},
        {"a character of two units in the last place",
         [&](SkinLineEdit& f) {
             QTest::keyClicks(&f, twenty.left(19));
             QKeyEvent face(QEvent::KeyPress, 0, Qt::NoModifier, kFace);
             QApplication::sendEvent(&f, &face);
         },
         twenty.left(19)},
        {"a character of two units pasted in the last place",
         [&](SkinLineEdit& f) {
             QApplication::clipboard()->setText(twenty.left(18) + kFace + kFace);
             f.paste();
         },
         twenty.left(18) + kFace},
        {"pasted and cut through a character of two units",
         [&](SkinLineEdit& f) {
             QApplication::clipboard()->setText(twenty.left(19) + kFace);
             f.paste();
         },
         twenty.left(19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_field->clear();
        m_field->setFocus();
        c.enter(*m_field);
        EXPECT_EQ(m_field->text(), c.kept);
    }
}

TEST_F(Name, CancelAndEscapeGiveNoName) {
    for (const auto& close : std::initializer_list<std::function<void()>>{
             [&] { click(m_dialog, "cancel"); },
             [&] { QTest::keyClick(&m_dialog, Qt::Key_Escape); }}) {
        showActive(m_dialog);
        QTest::keyClicks(m_field, "x");
        close();
        EXPECT_FALSE(m_dialog.isVisible());
        EXPECT_EQ(m_dialog.result(), SkinDialog::Cancelled);
    }
}

TEST_F(Name, TheFieldIsNamedByThePrompt) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(m_field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), "Name of the new macro");
}

} // namespace
} // namespace oblen
