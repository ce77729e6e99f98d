// Menu choices becoming button assignments, without widgets: every function of the menus
// with the bytes it stores and the caption it gets, the left-click rule, what the fire-key
// dialog opens with, and dialogs closed without confirming.
#include "config/session/ButtonAssigner.h"
#include "config/session/ButtonCaptions.h"
#include "settings/KeyboardLayout.h"
#include "settings/MacroFile.h"
#include "tests/config/AssignmentFixture.h"
#include "tests/config/FakeAssignmentDialogs.h"

#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

constexpr uint8_t kKeyA = 4;
constexpr uint8_t kKeyB = 5;
constexpr uint8_t kKeyZ = 29;
constexpr uint8_t kLeftCtrl = 224;
constexpr uint8_t kLeftShift = 225;
constexpr uint8_t kLeftAlt = 226;
constexpr uint8_t kLeftWin = 227;

class Assigner : public ::testing::Test {
  protected:
    void SetUp() override {
        test::fillLibrary(m_library, {{"Fire", 1}, {"Reload", 7}, {"Spray", 300}});
    }
    std::optional<ButtonAssignment> choose(int row, MenuChoice choice) {
        return ButtonAssigner(m_library, m_dialogs).choose(m_profile, row, choice);
    }
    std::string captionOf(int row) {
        return ButtonCaptions(m_texts, m_library, m_layout).rewrite(m_profile)[row];
    }

    test::TempDir m_data;
    MacroLibrary m_library{m_data.path()};
    SkinText m_texts{OBLEN_SKIN_ROOT};
    UsKeyboardLayout m_layout;
    test::FakeAssignmentDialogs m_dialogs;
    ProfileRecord m_profile = test::factoryButtons();
};

using Answer = std::function<void(test::FakeAssignmentDialogs&)>;
using Change = std::function<void(ButtonAssignment&)>;

// What the dialogs answer.
Answer keys(CapturedKeys captured) {
    return [=](auto& d) { d.keys = captured; };
}
Answer fires(FireMode mode, uint8_t target, uint8_t shots, uint8_t interval) {
    return [=](auto& d) { d.fire = FireKeySettings{mode, target, shots, interval}; };
}
Answer macroSelected(const char* name) {
    return [=](auto& d) { d.macro = name; };
}

// What the button stores, changed from what it held.
Change function(uint8_t code) {
    return [=](auto& b) { b.ButtonFunc = code; };
}
Change singleKey(uint8_t key) {
    return [=](auto& b) {
        b.ButtonFunc = 6;
        b.KeyData[0] = key;
    };
}
Change chord(const CapturedKeys& keys) {
    return [=](auto& b) {
        b.ButtonFunc = 7;
        b.ButtonID = 1;
        b.KeyNumber = static_cast<uint8_t>(2 * keys.keyCount);
        b.KeyData = keys.sequence;
    };
}
Change fire(uint8_t target, uint8_t shots, uint8_t interval) {
    return [=](auto& b) {
        b.ButtonFunc = 12;
        b.KeyData[0] = target;
        b.LoopNumber = shots;
        b.KeyNumber = interval;
    };
}
Change macro(uint8_t slot, uint8_t loops, const char* name) {
    return [=](auto& b) {
        b.ButtonFunc = 100;
        b.KeyNumber = slot;
        b.LoopNumber = loops;
        b.MacroName = name;
    };
}

struct ChoiceCase {
    const char* what;
    int row;
    MenuChoice choice;
    Answer answer;
    Change stored;
    const char* caption;
};

const CapturedKeys kThreeKeys = test::combination({kLeftShift, kLeftCtrl, kKeyA});
const CapturedKeys kFiveKeys =
    test::combination({kLeftShift, kLeftCtrl, kLeftWin, kLeftAlt, kKeyB});

// Row 3 (default function 4) and the wheel-up row 7 (default 52); row 0 keeps the left click.
const ChoiceCase kChoices[] = {
    {"a plain code", 3, {2, 0}, {}, function(2), "Right click"},
    {"the left click", 3, {1, 0}, {}, function(1), "Left click"},
    {"profile cycle", 3, {14, 0}, {}, function(14), "Profile cycle"},
    {"scroll speed", 3, {54, 0}, {}, function(54), "Scroll speed"},
    {"disabled", 3, {16, 0}, {}, function(16), "Disabled"},
    {"editing keys", 3, {8, 17}, {}, function(17), "Cut (Ctrl+X)"},
    {"desktop and web", 3, {9, 38}, {}, function(38), "Mail program"},
    {"media", 3, {10, 43}, {}, function(43), "Volume up"},
    {"DPI", 3, {13, 47}, {}, function(47), "DPI down"},
    {"polling rate", 3, {15, 51}, {}, function(51), "Polling rate down"},
    {"wheel: scroll down", 7, {53, 0}, {}, function(53), "Scroll down"},
    {"wheel: volume down", 7, {44, 0}, {}, function(44), "Volume down"},

    {"single key", 3, {6, 0}, keys({kKeyA, 1, {}}), singleKey(kKeyA), "A"},
    {"single key on a wheel step", 7, {6, 0}, keys({kKeyZ, 1, {}}), singleKey(kKeyZ), "Z"},
    {"single key: no key", 3, {6, 0}, keys({kNoKeyCode, 1, {}}), function(4), "Back"},
    {"combination of one key", 3, {7, 0}, keys({kKeyZ, 1, {}}), singleKey(kKeyZ), "Z"},
    {"combination of one key: no key",
     7,
     {7, 0},
     keys({kNoKeyCode, 1, {}}),
     function(52),
     "Scroll up"},
    {"combination of three keys",
     3,
     {7, 0},
     keys(kThreeKeys),
     chord(kThreeKeys),
     "Shift + Ctrl + A"},
    {"combination of five keys",
     3,
     {7, 0},
     keys(kFiveKeys),
     chord(kFiveKeys),
     "Shift + Ctrl + Win + Alt + B"},
    {"combination of no keys", 3, {7, 0}, keys({kNoKeyCode, 0, {}}), function(4), "Back"},

    {"fire: left click",
     3,
     {12, 0},
     fires(FireMode::LeftClick, kFireLeftClick, 5, 20),
     fire(0xF0, 5, 20),
     "Rapid fire"},
    {"fire: right click",
     3,
     {12, 0},
     fires(FireMode::RightClick, kFireRightClick, 3, 10),
     fire(0xF1, 3, 10),
     "Rapid fire"},
    {"fire: middle click",
     3,
     {12, 0},
     fires(FireMode::MiddleClick, kFireMiddleClick, 255, 0),
     fire(0xF2, 255, 0),
     "Rapid fire"},
    {"fire: a captured key",
     3,
     {12, 0},
     fires(FireMode::Key, kKeyB, 9, 120),
     fire(kKeyB, 9, 120),
     "Rapid fire"},
    {"fire: key mode without a key",
     3,
     {12, 0},
     fires(FireMode::Key, kNoKeyCode, 9, 120),
     function(4),
     "Back"},

    {"macro editor, no macro selected", 3, {100, 100}, macroSelected(""), function(16), "Disabled"},
    {"macro editor, a macro selected",
     3,
     {100, 100},
     macroSelected("Reload"),
     macro(1, 7, "Reload"),
     "Reload"},
    {"the first macro", 3, {100, 0}, {}, macro(0, 1, "Fire"), "Fire"},
    {"a macro by its slot", 7, {100, 1}, {}, macro(1, 7, "Reload"), "Reload"},
    {"a repeat count beyond a byte", 3, {100, 2}, {}, macro(2, 255, "Spray"), "Spray"},
};

TEST_F(Assigner, EveryChoiceStoresItsBytesAndCaption) {
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.what);
        m_profile = test::factoryButtons();
        m_dialogs = {};
        if (c.answer) {
            c.answer(m_dialogs);
        }
        ButtonAssignment expected = m_profile.buttons[c.row];
        c.stored(expected);
        const auto chosen = choose(c.row, c.choice);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(*chosen, expected);
        m_profile.buttons[c.row] = *chosen;
        EXPECT_EQ(captionOf(c.row), c.caption);
        EXPECT_EQ(m_profile.buttons[c.row], expected) << "the caption changes nothing more";
        EXPECT_EQ(m_dialogs.warnings, 0);
    }
}

TEST_F(Assigner, TheKeyDialogsOpenWithTheButtonsKeys) {
    ButtonAssignment& row3 = m_profile.buttons[3];
    row3.ButtonFunc = 7;
    row3.KeyNumber = 4;
    row3.KeyData = test::combination({kLeftCtrl, kKeyZ}).sequence;

    choose(3, {7, 0});
    EXPECT_EQ(m_dialogs.captureMode, CaptureMode::Combination);
    EXPECT_EQ(m_dialogs.captureStart.keyCount, 2);
    EXPECT_EQ(m_dialogs.captureStart.sequence, row3.KeyData);

    choose(3, {6, 0});
    EXPECT_EQ(m_dialogs.captureMode, CaptureMode::SingleKey);
    EXPECT_EQ(m_dialogs.captureStart.keyCode, kLeftCtrl) << "the key data's first key";
    EXPECT_EQ(m_dialogs.captureStart.keyCount, 0);

    choose(4, {6, 0});
    EXPECT_EQ(m_dialogs.captureStart.keyCode, kNoKeyCode) << "a button without keys";
}

TEST_F(Assigner, ADialogNotConfirmedChangesNothing) {
    for (const MenuChoice choice :
         {MenuChoice{6, 0}, MenuChoice{7, 0}, MenuChoice{12, 0}, MenuChoice{100, 100}}) {
        SCOPED_TRACE(choice.top);
        EXPECT_EQ(choose(3, choice), std::nullopt);
    }
    EXPECT_EQ(m_dialogs.editorOpened, 1);
}

TEST_F(Assigner, RowsOutsideTheNineChangeNothing) {
    for (const int row : {-1, 9}) {
        EXPECT_EQ(choose(row, {2, 0}), std::nullopt) << row;
    }
}

TEST_F(Assigner, TheLastLeftClickStaysWithAWarning) {
    // Row 0 alone has it: everything else for row 0 is refused before any dialog opens.
    for (const MenuChoice choice : {MenuChoice{2, 0}, MenuChoice{6, 0}, MenuChoice{12, 0},
                                    MenuChoice{100, 100}, MenuChoice{10, 43}}) {
        SCOPED_TRACE(choice.top);
        m_dialogs = {};
        m_dialogs.keys = CapturedKeys{kKeyA, 1, {}};
        EXPECT_EQ(choose(0, choice), std::nullopt);
        EXPECT_EQ(m_dialogs.warnings, 1);
        EXPECT_EQ(m_dialogs.captureMode, std::nullopt);
        EXPECT_EQ(m_dialogs.fireStart, std::nullopt);
        EXPECT_EQ(m_dialogs.editorOpened, 0);
    }
    m_dialogs = {};
    EXPECT_EQ(choose(0, {1, 0}), m_profile.buttons[0]) << "the left click again: no change";
    EXPECT_EQ(m_dialogs.warnings, 0);

    // Rows 0 and 2 have it: row 0 may change; then row 2 is the last.
    m_profile.buttons[2].ButtonFunc = 1;
    const auto changed = choose(0, {5, 0});
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->ButtonFunc, 5);
    m_profile.buttons[0] = *changed;
    EXPECT_EQ(choose(2, {3, 0}), std::nullopt);
    EXPECT_EQ(m_dialogs.warnings, 1);
    EXPECT_TRUE(choose(0, {4, 0}).has_value()) << "row 0 no longer holds it";
}

TEST_F(Assigner, AProfileWithoutTheLeftClickCanGetItBack) {
    m_profile.buttons[0].ButtonFunc = 2;
    EXPECT_EQ(choose(3, {5, 0}), std::nullopt) << "anything else is refused";
    EXPECT_EQ(m_dialogs.warnings, 1);
    const auto changed = choose(3, {1, 0});
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->ButtonFunc, 1);
}

TEST(FireKeyStart, FromTheButtonOrTheDefaults) {
    const FireKeySettings defaults{FireMode::LeftClick, 0, 3, 10};
    struct Case {
        const char* what;
        uint8_t function;
        uint8_t target;
        FireKeySettings start;
    };
    const Case cases[] = {
        {"no key data", 12, 0, defaults},
        {"a single key", 6, kKeyA, defaults},
        {"a combination", 7, kLeftCtrl, defaults},
        {"left click", 12, 0xF0, {FireMode::LeftClick, 0xF0, 4, 60}},
        {"right click", 12, 0xF1, {FireMode::RightClick, 0xF1, 4, 60}},
        {"middle click", 12, 0xF2, {FireMode::MiddleClick, 0xF2, 4, 60}},
        {"a key", 12, kKeyB, {FireMode::Key, kKeyB, 4, 60}},
        {"key data left by another function", 2, kKeyB, {FireMode::Key, kKeyB, 4, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonAssignment button;
        button.ButtonFunc = c.function;
        button.KeyData[0] = c.target;
        button.LoopNumber = 4;
        button.KeyNumber = 60;
        EXPECT_EQ(ButtonAssigner::fireKeyStart(button), c.start);
    }
}

TEST_F(Assigner, TheFireKeyDialogOpensWithTheButtonsSettings) {
    m_profile.buttons[3] = {4, 12, 6, 30, {0xF1}, ""};
    m_dialogs.fire = FireKeySettings{};
    choose(3, {12, 0});
    EXPECT_EQ(m_dialogs.fireStart, (FireKeySettings{FireMode::RightClick, 0xF1, 6, 30}));
}

TEST_F(Assigner, AMacroMissingFromTheLibraryKeepsNoSlot) {
    m_dialogs.macro = "Ghost";
    const auto chosen = choose(3, {100, 100});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->KeyNumber, 0xFF);
    EXPECT_EQ(chosen->LoopNumber, 1) << "no file to read";
}

TEST_F(Assigner, AMacroNameThatIsNoFileNameIsNotOpened) {
    // A library entry naming a file elsewhere: the default repeat count, nothing read.
    const std::filesystem::path outside = m_data / "outside.QLMACRO";
    MacroDefinition decoy;
    decoy.loopTime = 9;
    ASSERT_TRUE(MacroFile::write(decoy, outside));
    test::fillLibrary(m_library, {{"Fire", 1}, {"../outside", 1}});
    const auto chosen = choose(3, {100, 1});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->LoopNumber, 1);
}

} // namespace
} // namespace oblen
