// The captions of the button rows: each function's label, keys by their names, and macro
// buttons brought in line with the library as it is at the rewrite.
#include "config/session/ButtonCaptions.h"
#include "settings/KeyboardLayout.h"
#include "tests/config/AssignmentFixture.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

class Captions : public ::testing::Test {
  protected:
    std::string captionOf(const ButtonAssignment& button) {
        m_profile.buttons[4] = button;
        return rewrite()[4];
    }
    std::array<std::string, kButtonCount> rewrite() {
        return ButtonCaptions(m_texts, m_library, m_layout).rewrite(m_profile);
    }
    ButtonAssignment macroButton(const std::string& name, uint8_t slot) {
        ButtonAssignment button = m_profile.buttons[4];
        button.ButtonFunc = 100;
        button.MacroName = name;
        button.KeyNumber = slot;
        return button;
    }

    test::TempDir m_data;
    MacroLibrary m_library{m_data.path()};
    SkinText m_texts{OBLEN_SKIN_ROOT};
    UsKeyboardLayout m_layout;
    ProfileRecord m_profile = test::factoryButtons();
};

TEST_F(Captions, EachFunctionByItsLabelOrNone) {
    struct Case {
        uint8_t function;
        const char* caption;
    };
    const Case cases[] = {{1, "Left click"},
                          {5, "Forward"},
                          {12, "Rapid fire"},
                          {13, ""},
                          {14, "Profile cycle"},
                          {8, ""},
                          {15, ""},
                          {16, "Disabled"},
                          {17, "Cut (Ctrl+X)"},
                          {30, "Lock screen"},
                          {46, "Media player"},
                          {49, "DPI cycle"},
                          {50, "Polling rate up"},
                          {54, "Scroll speed"},
                          {55, ""},
                          {0, ""},
                          {0xFF, ""}};
    for (const Case& c : cases) {
        ButtonAssignment button;
        button.ButtonFunc = c.function;
        EXPECT_EQ(captionOf(button), c.caption) << int(c.function);
    }
}

TEST_F(Captions, KeysByTheirNames) {
    ButtonAssignment key;
    key.ButtonFunc = 6;
    key.KeyData[0] = 70; // Print Screen
    EXPECT_EQ(captionOf(key), "Print");
    key.KeyData[0] = 50; // no key of the tables
    EXPECT_EQ(captionOf(key), "key");

    ButtonAssignment chord;
    chord.ButtonFunc = 7;
    chord.KeyNumber = 6;
    chord.KeyData = test::combination({225, 224, 4}).sequence;
    EXPECT_EQ(captionOf(chord), "Shift + Ctrl + A");
}

TEST_F(Captions, AMacroFollowsItsNameThroughTheLibrary) {
    test::fillLibrary(m_library, {{"Fire"}, {"Reload"}, {"Spray"}});
    struct Case {
        const char* what;
        std::string name;
        uint8_t slot;
        std::string caption;
        uint8_t function;
        std::string nameAfter;
        uint8_t slotAfter;
    };
    const Case cases[] = {
        {"in its slot", "Reload", 1, "Reload", 100, "Reload", 1},
        {"moved to another slot", "Spray", 1, "Spray", 100, "Spray", 2},
        {"without a name: by its slot", "", 0, "Fire", 100, "Fire", 0},
        {"without a name, beyond the macros", "", 3, "Disabled", 16, "", 3},
        {"without a name, no slot", "", 0xFF, "Disabled", 16, "", 0xFF},
        {"vanished", "Gone", 1, "Disabled", 16, "Gone", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(captionOf(macroButton(c.name, c.slot)), c.caption);
        const ButtonAssignment& after = m_profile.buttons[4];
        EXPECT_EQ(after.ButtonFunc, c.function);
        EXPECT_EQ(after.MacroName, c.nameAfter);
        EXPECT_EQ(after.KeyNumber, c.slotAfter);
    }
}

TEST_F(Captions, AMacroBehindAFreeSlotKeepsItsPlace) {
    // Slot 0 free, the macro in slot 1: one macro in the library, yet the button keeps it.
    test::fillLibrary(m_library, {{""}, {"Reload"}});
    EXPECT_EQ(captionOf(macroButton("Reload", 1)), "Reload");
    EXPECT_EQ(m_profile.buttons[4].ButtonFunc, 100);
}

// The mouse plays nothing for it, and the caption says so; the button keeps its macro's name.
TEST_F(Captions, WithAnEmptyLibraryAMacroButtonStaysAndShowsNoFunction) {
    const ButtonAssignment button = macroButton("Fire", 0);
    EXPECT_EQ(captionOf(button), "Disabled");
    EXPECT_EQ(m_profile.buttons[4], button);
}

TEST_F(Captions, AVanishedMacroAmongOtherRowsChangesOnlyItsRow) {
    test::fillLibrary(m_library, {{"Fire"}});
    m_profile.buttons[2] = macroButton("Fire", 0);
    m_profile.buttons[6] = macroButton("Gone", 1);
    const auto captions = rewrite();
    EXPECT_EQ(captions, (std::array<std::string, kButtonCount>{
                            "Left click", "Right click", "Fire", "Back", "Forward", "DPI up",
                            "Disabled", "Scroll up", "Scroll down"}));
    EXPECT_EQ(m_profile.buttons[2].ButtonFunc, 100);
    EXPECT_EQ(m_profile.buttons[6].ButtonFunc, 16);
}

} // namespace
} // namespace oblen
