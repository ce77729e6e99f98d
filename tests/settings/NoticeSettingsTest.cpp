#include "settings/NoticeSettings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

// The agent keeps one reader for its whole run; tunectl and the configuration program write
// the switch as separate programs, and a user may have added keys of their own.
TEST(NoticeSettings, TheAgentSeesEachSwitchAnotherProgramMakesAndOtherKeysStay) {
    test::TempDir data;
    NoticeSettings agent(data.path());
    EXPECT_TRUE(agent.mouseChanges()) << "on while there is no file";

    test::writeText(NoticeSettings::path(data.path()),
                    "; mine\n[Notices]\nSound=chime\n[Other]\nKept=1\n");
    EXPECT_TRUE(agent.mouseChanges()) << "on while the file does not say";
    for (const bool shown : {false, true, false}) {
        ASSERT_TRUE(NoticeSettings(data.path()).setMouseChanges(shown));
        EXPECT_EQ(agent.mouseChanges(), shown);
    }
    const std::string text = test::readText(NoticeSettings::path(data.path()));
    for (const char* kept : {"; mine", "Sound=chime", "[Other]", "Kept=1"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " in\n" << text;
    }
}

TEST(NoticeSettings, AFolderThatCannotBeWrittenIsSaid) {
    test::TempDir data;
    EXPECT_FALSE(NoticeSettings(data / "missing" / "folder").setMouseChanges(false));
}

} // namespace
} // namespace oblen
