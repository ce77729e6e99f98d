// The key capture dialog: keys fed through its key source, as the library would give them.
#include "config/dialogs/KeyCaptureDialog.h"
#include "tests/config/DialogDriver.h"
#include "tests/config/FakeKeySource.h"
#include "tests/config/SkinRoot.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

using test::click;
using test::showActive;
using test::shownKeys;
using test::steps;
using Steps = std::vector<std::pair<int, bool>>;

using test::kSkin;

// Virtual keys.
constexpr int kLShift = 160, kRShift = 161, kLCtrl = 162, kRCtrl = 163, kLAlt = 164, kRAlt = 165,
              kLWin = 91, kEnter = 13, kEscape = 27, kMute = 173;
// Device key codes.
constexpr int kCodeA = 0x04, kCodeB = 0x05, kCodeC = 0x06, kCodeLCtrl = 0xE0, kCodeLShift = 0xE1,
              kCodeRCtrl = 0xE4;

// A key message: a virtual key pressed (true) or released.
struct Message {
    int virtualKey;
    bool press;
};

class KeyCapture : public ::testing::Test {
  protected:
    std::unique_ptr<KeyCaptureDialog> open(CaptureMode mode, const CapturedKeys& current = {}) {
        auto dialog = std::make_unique<KeyCaptureDialog>(
            kSkin, mode, DialogTexts{"Key combination", "Hold the keys"}, current, m_layout,
            nullptr, m_sources.factory());
        showActive(*dialog);
        return dialog;
    }
    void send(const std::vector<Message>& messages) {
        test::FakeKeySource* source = m_sources.current();
        ASSERT_NE(source, nullptr) << "the dialog holds no key source";
        for (const Message& m : messages) {
            m.press ? source->press(m.virtualKey) : source->release(m.virtualKey);
        }
    }

    UsKeyboardLayout m_layout;
    test::FakeKeySources m_sources;
};

// A stored combination: its steps, a press and a release for each key.
CapturedKeys combination(const Steps& steps) {
    CapturedKeys keys;
    keys.keyCount = static_cast<int>(steps.size() / 2);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        keys.sequence[3 * i] = static_cast<uint8_t>(steps[i].first);
        keys.sequence[3 * i + 1] = 5;
        keys.sequence[3 * i + 2] = steps[i].second ? 0x80 : 0;
    }
    return keys;
}

TEST_F(KeyCapture, CtrlShiftAShowsInPlaceOrderAndGivesSixNestedSteps) {
    auto dialog = open(CaptureMode::Combination);
    send({{kLCtrl, true}, {kLShift, true}, {'A', true}});
    EXPECT_EQ(shownKeys(*dialog), "Shift + Ctrl + A");
    send({{'A', false}, {kLShift, false}, {kLCtrl, false}});
    EXPECT_EQ(shownKeys(*dialog), "Shift + Ctrl + A") << "releasing leaves the text";

    click(*dialog, "ok");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), SkinDialog::Confirmed);
    const CapturedKeys keys = dialog->keys();
    EXPECT_EQ(keys.keyCount, 3);
    EXPECT_EQ(steps(keys.sequence), (Steps{{kCodeLShift, true},
                                           {kCodeLCtrl, true},
                                           {kCodeA, true},
                                           {kCodeA, false},
                                           {kCodeLCtrl, false},
                                           {kCodeLShift, false}}));
}

TEST_F(KeyCapture, CombinationsAreTheKeysHeldAtTheLastPress) {
    struct Case {
        const char* name;
        std::vector<Message> messages;
        QString text;
        Steps presses; // the first half of the nested steps; for a single key, that key
    };
    const Case cases[] = {
        {"a second other key replaces the first",
         {{kLCtrl, true}, {'A', true}, {'B', true}},
         "Ctrl + B",
         {{kCodeLCtrl, true}, {kCodeB, true}}},
        {"releasing any other key clears the other key's place",
         {{kLCtrl, true}, {'A', true}, {'B', false}, {kLShift, true}},
         "Shift + Ctrl",
         {{kCodeLShift, true}, {kCodeLCtrl, true}}},
        {"a new press rebuilds from the keys still held",
         {{kLCtrl, true},
          {kLShift, true},
          {'A', true},
          {kLShift, false},
          {'A', false},
          {'C', true}},
         "Ctrl + C",
         {{kCodeLCtrl, true}, {kCodeC, true}}},
        {"right-hand modifiers are other keys",
         {{kLShift, true}, {kRCtrl, true}},
         "Shift + Right Ctrl",
         {{kCodeLShift, true}, {kCodeRCtrl, true}}},
        {"one right-hand modifier replaces another",
         {{kRShift, true}, {kRAlt, true}},
         "Right Alt",
         {{0xE6, true}}},
        {"all five places",
         {{'C', true}, {kLAlt, true}, {kLWin, true}, {kLCtrl, true}, {kLShift, true}},
         "Shift + Ctrl + Win + Alt + C",
         {{kCodeLShift, true}, {kCodeLCtrl, true}, {0xE3, true}, {0xE2, true}, {kCodeC, true}}},
        {"a lone modifier is a single key",
         {{kLCtrl, true}, {kLCtrl, false}},
         "Ctrl",
         {{kCodeLCtrl, true}}},
        {"a key the mouse cannot store is left out",
         {{kLCtrl, true}, {kMute, true}, {kMute, false}},
         "Ctrl",
         {{kCodeLCtrl, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = open(CaptureMode::Combination);
        send(c.messages);
        EXPECT_EQ(shownKeys(*dialog), c.text);
        click(*dialog, "ok");
        ASSERT_EQ(dialog->result(), SkinDialog::Confirmed);
        const CapturedKeys keys = dialog->keys();
        EXPECT_EQ(keys.keyCount, static_cast<int>(c.presses.size()));
        if (c.presses.size() == 1) {
            EXPECT_EQ(keys.keyCode, c.presses.front().first);
            EXPECT_EQ(steps(keys.sequence), Steps{});
        } else {
            const Steps all = steps(keys.sequence);
            EXPECT_EQ(Steps(all.begin(), all.begin() + std::ssize(c.presses)), c.presses);
        }
    }
}

TEST_F(KeyCapture, SingleKeyModeTakesTheKeyOfTheLastMessage) {
    struct Case {
        const char* name;
        std::vector<Message> messages;
        QString text;
        int keyCode;
    };
    const Case cases[] = {
        {"a key", {{'A', true}, {'A', false}}, "A", kCodeA},
        {"modifiers count as keys too",
         {{kLCtrl, true}, {'A', true}, {kLCtrl, false}},
         "Ctrl",
         kCodeLCtrl},
        {"a right-hand modifier", {{kRCtrl, true}}, "Right Ctrl", kCodeRCtrl},
        {"Print Screen, which has no long name", {{42, true}}, "Print", 70},
        {"a key the mouse cannot store changes nothing", {{'B', true}, {kMute, true}}, "B", kCodeB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = open(CaptureMode::SingleKey, {kCodeC, 1, {}});
        send(c.messages);
        EXPECT_EQ(shownKeys(*dialog), c.text);
        click(*dialog, "ok");
        ASSERT_EQ(dialog->result(), SkinDialog::Confirmed);
        EXPECT_EQ(dialog->keys().keyCode, c.keyCode);
        EXPECT_EQ(dialog->keys().keyCount, 1);
    }
}

TEST_F(KeyCapture, OpensShowingTheAssignmentItIsGiven) {
    struct Case {
        const char* name;
        CapturedKeys current;
        QString text;
    };
    const Case cases[] = {
        {"a single key", {kCodeA, 1, {}}, "A"},
        {"a single key with no count", {kCodeA, 0, {}}, "A"},
        {"no key", {kNoKeyCode, 0, {}}, ""},
        {"an empty assignment", {0, 0, {}}, ""},
        {"a combination",
         combination({{kCodeLCtrl, true},
                      {kCodeLShift, true},
                      {kCodeA, true},
                      {kCodeA, false},
                      {kCodeLShift, false},
                      {kCodeLCtrl, false}}),
         "Shift + Ctrl + A"},
        // Of the other keys among the first five steps, the last counts, as in the button's
        // caption.
        {"right Ctrl with C",
         combination({{kCodeRCtrl, true}, {kCodeC, true}, {kCodeC, false}, {kCodeRCtrl, false}}),
         "Right Ctrl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const CaptureMode mode : {CaptureMode::SingleKey, CaptureMode::Combination}) {
            auto dialog = open(mode, c.current);
            EXPECT_EQ(shownKeys(*dialog), c.text);
        }
    }
}

TEST_F(KeyCapture, ConfirmsOnlyWhenAKeyArrived) {
    const CapturedKeys current{kCodeA, 1, {}};
    // Opened and confirmed untouched: the caller keeps what it had.
    auto untouched = open(CaptureMode::SingleKey, current);
    click(*untouched, "ok");
    EXPECT_EQ(untouched->result(), SkinDialog::Cancelled);

    // A key released that was down before the dialog opened is no capture.
    auto released = open(CaptureMode::Combination, current);
    send({{'M', false}});
    EXPECT_EQ(shownKeys(*released), "A");
    QTest::keyClick(released.get(), Qt::Key_Return);
    EXPECT_EQ(released->result(), SkinDialog::Cancelled);

    auto cancelled = open(CaptureMode::SingleKey, current);
    send({{'B', true}});
    click(*cancelled, "cancel");
    EXPECT_EQ(cancelled->result(), SkinDialog::Cancelled);
}

TEST_F(KeyCapture, EnterAndEscapeInTheDialogWorkItAndAreNotCaptured) {
    auto confirmed = open(CaptureMode::Combination);
    send({{kLCtrl, true}, {'A', true}, {'A', false}, {kLCtrl, false}});
    // The library reports Enter too; in the dialog it is the dialog's own key.
    send({{kEnter, true}});
    QTest::keyClick(confirmed.get(), Qt::Key_Return);
    EXPECT_EQ(confirmed->result(), SkinDialog::Confirmed);
    EXPECT_EQ(confirmed->keyText(), "Ctrl + A");
    EXPECT_EQ(confirmed->keys().keyCount, 2);

    auto escaped = open(CaptureMode::SingleKey);
    send({{'A', true}, {kEscape, true}});
    EXPECT_EQ(shownKeys(*escaped), "A");
    QTest::keyClick(escaped.get(), Qt::Key_Escape);
    EXPECT_FALSE(escaped->isVisible());
    EXPECT_EQ(escaped->result(), SkinDialog::Cancelled);
}

TEST_F(KeyCapture, EnterTypedIntoAnotherWindowIsCaptured) {
    auto dialog = open(CaptureMode::SingleKey);
    QWidget other;
    showActive(other);
    ASSERT_FALSE(dialog->isActiveWindow());
    send({{kEnter, true}});
    EXPECT_EQ(shownKeys(*dialog), "Enter");
}

TEST_F(KeyCapture, CapturedKeysDoNotWorkTheDialogsControls) {
    auto dialog = open(CaptureMode::SingleKey);
    SkinButton* ok = test::control(*dialog, "ok");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Space);
    QTest::keyClick(ok, Qt::Key_Tab);
    QTest::keyClick(ok, Qt::Key_Right);
    EXPECT_TRUE(dialog->isVisible()) << "Space pressed no button";
    EXPECT_TRUE(ok->hasFocus()) << "Tab and the arrows moved no focus";

    send({{'A', true}});
    SkinButton* cancel = test::control(*dialog, "cancel");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Enter);
    EXPECT_EQ(dialog->result(), SkinDialog::Confirmed) << "Enter confirms wherever the focus is";
}

TEST_F(KeyCapture, KeysAreNamedAsTheKeyboardLayoutLabelsThem) {
    // A German layout: the keys in the places of Y and Z of a US keyboard swap.
    struct GermanLayout final : KeyboardLayout {
        std::optional<char32_t> unshiftedCharacter(uint8_t vk) const override {
            switch (vk) {
            case 'Y':
                return U'z';
            case 'Z':
                return U'y';
            case 189:
                return U'\u00DF';
            default:
                return UsKeyboardLayout().unshiftedCharacter(vk);
            }
        }
    } german;
    KeyCaptureDialog dialog(kSkin, CaptureMode::Combination, {}, {}, german, nullptr,
                            m_sources.factory());
    showActive(dialog);
    send({{kLCtrl, true}, {'Y', true}});
    EXPECT_EQ(shownKeys(dialog), "Ctrl + Z");
    send({{189, true}});
    EXPECT_EQ(shownKeys(dialog), QString::fromUtf8("Ctrl + \u00DF"));
    send({{'Y', false}, {189, false}, {kLCtrl, false}, {112, true}});
    EXPECT_EQ(shownKeys(dialog), "F1") << "named keys keep their names";
}

} // namespace
} // namespace oblen
