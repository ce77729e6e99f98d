// The skinned warning: its texts, and the result of each way to close it; the question about
// unsaved edits and the choice each way of answering it makes.
#include "config/dialogs/WarningDialog.h"
#include "config/dialogs/UnsavedEditsDialog.h"
#include "controls/SkinLabel.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

SkinButton* buttonAt(QWidget& dialog, QPoint point) {
    return qobject_cast<SkinButton*>(dialog.childAt(point));
}

TEST(WarningDialogTest, EachWayToCloseGivesItsResult) {
    const std::pair<const char*, std::function<void(WarningDialog&)>> ways[] = {
        {"Enter", [](WarningDialog& d) { QTest::keyClick(&d, Qt::Key_Enter); }},
        {"Return", [](WarningDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        {"Escape", [](WarningDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"OK",
         [](WarningDialog& d) {
             QTest::mouseClick(buttonAt(d, {180, 230}), Qt::LeftButton);
         }},
        {"Cancel",
         [](WarningDialog& d) {
             QTest::mouseClick(buttonAt(d, {280, 230}), Qt::LeftButton);
         }},
    };
    const int expected[] = {WarningDialog::Confirmed, WarningDialog::Confirmed,
                            WarningDialog::Cancelled, WarningDialog::Confirmed,
                            WarningDialog::Cancelled};
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(ways[i].first);
        WarningDialog dialog(OBLEN_SKIN_ROOT, {"Title", "Message", "Detail"});
        dialog.show();
        ways[i].second(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), expected[i]);
    }
}

TEST(WarningDialogTest, ShowsItsThreeTextsAndLeavesAnEmptyDetailBlank) {
    WarningDialog dialog(OBLEN_SKIN_ROOT, {"Delete macro?", "The macro is deleted for good.", {}});
    EXPECT_EQ(dialog.size(), QSize(478, 292));
    std::vector<QString> texts;
    for (const SkinLabel* label : dialog.findChildren<SkinLabel*>()) {
        texts.push_back(label->text());
    }
    EXPECT_EQ(texts, (std::vector<QString>{"Delete macro?", "The macro is deleted for good.", ""}));
}

TEST(UnsavedEditsDialogTest, EachWayToAnswerMakesItsChoice) {
    const std::pair<const char*, std::function<void(UnsavedEditsDialog&)>> ways[] = {
        {"Enter", [](UnsavedEditsDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        {"Escape", [](UnsavedEditsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"the window manager", [](UnsavedEditsDialog& d) { d.close(); }},
        {"Apply",
         [](UnsavedEditsDialog& d) {
             QTest::mouseClick(buttonAt(d, {100, 230}), Qt::LeftButton);
         }},
        {"Discard",
         [](UnsavedEditsDialog& d) {
             QTest::mouseClick(buttonAt(d, {240, 230}), Qt::LeftButton);
         }},
        {"Keep editing",
         [](UnsavedEditsDialog& d) {
             QTest::mouseClick(buttonAt(d, {370, 230}), Qt::LeftButton);
         }},
    };
    const UnsavedChoice expected[] = {UnsavedChoice::Apply,       UnsavedChoice::KeepEditing,
                                      UnsavedChoice::KeepEditing, UnsavedChoice::Apply,
                                      UnsavedChoice::Discard,     UnsavedChoice::KeepEditing};
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(ways[i].first);
        UnsavedEditsDialog dialog(
            OBLEN_SKIN_ROOT,
            {{"Unsaved", "Message", "Detail"}, "Apply and close", "Discard", "Keep editing"});
        dialog.show();
        ways[i].second(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.choice(), expected[i]);
    }
}

} // namespace
} // namespace oblen
