#include "settings/AppProfileRules.h"
#include "settings/AppProfileFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

using test::readText;
using test::writeText;

TEST(AppProfileRules, AFileReadsIntoRulesAndOptions) {
    const auto rules =
        AppProfileRules::read(IniDocument::parse("[Options]\nEnabled=1\nDefaultProfile=2\n[Rules]"
                                                 "\norg.mozilla.firefox=3\nsteam_app_730=5\n"));
    EXPECT_TRUE(rules.enabled());
    EXPECT_EQ(rules.defaultProfile(), 2);
    EXPECT_EQ(rules.rules(),
              (std::vector<AppRule>{{"org.mozilla.firefox", 3}, {"steam_app_730", 5}}));
}

TEST(AppProfileRules, AMissingFileHasNoRulesAndIsOff) {
    test::TempDir folder;
    std::vector<std::string> problems;
    const auto rules = AppProfileFile(folder.path()).read(&problems);
    EXPECT_FALSE(rules.enabled());
    EXPECT_EQ(rules.defaultProfile(), 0);
    EXPECT_TRUE(rules.rules().empty());
    EXPECT_FALSE(rules.profileFor("anything"));
    EXPECT_TRUE(problems.empty());
}

// Each unusable value is left out with one line; the rest of the file still counts.
TEST(AppProfileRules, BadValuesAreIgnoredWithOneLineEach) {
    const struct {
        const char* options; // lines of [Options]
        const char* rules;   // lines of [Rules] after a good one
        const char* problem; // nullptr: none
    } cases[] = {
        {"Enabled=2\n", "", "[Options] Enabled must be 0-1"},
        {"Enabled=yes\n", "", "[Options] Enabled must be 0-1"},
        {"DefaultProfile=6\n", "", "[Options] DefaultProfile must be 0-5"},
        {"DefaultProfile=-1\n", "", "[Options] DefaultProfile must be 0-5"},
        {"DefaultProfile=\n", "", "[Options] DefaultProfile must be 0-5"},
        {"", "game=0\n", "[Rules] game must be 1-5"},
        {"", "game=12\n", "[Rules] game must be 1-5"},
        {"", "game=3x\n", "[Rules] game must be 1-5"},
        {"", "ga/me=3\n", "[Rules] a key that is no application id"},
        {"", "\x1b[31mred=3\n", "[Rules] a key that is no application id"},
        {"Unknown=7\n", "; a comment line\n", nullptr},
    };
    for (const auto& c : cases) {
        const std::string text =
            std::string("[Options]\n") + c.options + "[Rules]\nkept=4\n" + c.rules;
        std::vector<std::string> problems;
        const auto rules = AppProfileRules::read(IniDocument::parse(text), &problems);
        EXPECT_EQ(rules.profileFor("kept"), 4) << "the good rule still counts: " << text;
        if (c.problem == nullptr) {
            EXPECT_TRUE(problems.empty()) << text;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_EQ(problems[0], std::string("AppProfiles.ini: ") + c.problem + "; ignored");
        EXPECT_FALSE(rules.enabled()) << text;
        EXPECT_EQ(rules.defaultProfile(), 0) << text;
        EXPECT_FALSE(rules.profileFor("game")) << text;
    }
}

TEST(AppProfileRules, MatchingIgnoresCaseAndTriesTheInstanceSecond) {
    const auto rules = AppProfileRules::read(
        IniDocument::parse("[Rules]\nnavigator=2\nFirefox=3\n[Options]\nDefaultProfile=1\n"));
    const struct {
        const char* appId;
        const char* instance;
        std::optional<int> profile;
    } cases[] = {
        {"firefox", "", 3},
        {"FIREFOX", "Navigator", 3}, // the class wins over the instance's rule
        {"Nightly", "navigator", 2},
        {"xterm", "xterm", 1}, // no rule: the default
        {"", "", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules.profileFor(c.appId, c.instance), c.profile) << c.appId;
    }
    const auto staying = AppProfileRules::read(IniDocument::parse("[Rules]\nfirefox=3\n"));
    EXPECT_FALSE(staying.profileFor("xterm")) << "default 0: stay";
}

TEST(AppProfileRules, ApplicationIds) {
    for (const char* id : {"org.mozilla.firefox", "steam_app_730", "Google-chrome",
                           "jetbrains-idea", "Mozilla Firefox", "a", "c++:tool@host"}) {
        EXPECT_TRUE(isValidAppId(id)) << id;
    }
    for (const std::string& id :
         {std::string(), std::string(" lead"), std::string("trail "), std::string("a/b"),
          std::string("a=b"), std::string("[x"), std::string("tab\there"), std::string("n\nl"),
          std::string("caf\xC3\xA9"), std::string(256, 'a'), std::string("a\0b", 3)}) {
        EXPECT_FALSE(isValidAppId(id)) << id;
    }
    EXPECT_TRUE(isValidAppId(std::string(255, 'a')));
}

TEST(AppProfileFile, ChangesKeepWhatElseTheFileHolds) {
    test::TempDir folder;
    AppProfileFile file(folder.path());
    writeText(file.path(), "; written by hand\n[Rules]\nFirefox=3\nnote=hello\n"
                           "[Options]\nEnabled=0\nTheme=dark\n[Other]\nx=1\n");
    EXPECT_EQ(file.setRule("game", 5), AppProfileFile::Change::Done);
    EXPECT_EQ(file.setRule("firefox", 2), AppProfileFile::Change::Done);
    EXPECT_EQ(file.setEnabled(true), AppProfileFile::Change::Done);
    EXPECT_EQ(file.setDefaultProfile(4), AppProfileFile::Change::Done);
    EXPECT_EQ(readText(file.path()), "; written by hand\n[Rules]\nFirefox=2\nnote=hello\ngame=5\n"
                                     "[Options]\nEnabled=1\nTheme=dark\nDefaultProfile=4\n"
                                     "[Other]\nx=1\n");
    EXPECT_EQ(file.removeRule("FIREFOX"), AppProfileFile::Change::Done);
    EXPECT_EQ(file.removeRule("firefox"), AppProfileFile::Change::NoSuchRule);
    EXPECT_EQ(file.setDefaultProfile(0), AppProfileFile::Change::Done);
    EXPECT_EQ(readText(file.path()), "; written by hand\n[Rules]\nnote=hello\ngame=5\n"
                                     "[Options]\nEnabled=1\nTheme=dark\nDefaultProfile=0\n"
                                     "[Other]\nx=1\n");
    const auto rules = file.read();
    EXPECT_EQ(rules.rules(), (std::vector<AppRule>{{"game", 5}}));
    EXPECT_FALSE(rules.profileFor("firefox"));
}

TEST(AppProfileFile, RefusesWhatCannotBeARule) {
    test::TempDir folder;
    AppProfileFile file(folder.path());
    EXPECT_EQ(file.setRule("a=b", 1), AppProfileFile::Change::NotWritten);
    EXPECT_EQ(file.setRule("game", 6), AppProfileFile::Change::NotWritten);
    EXPECT_EQ(file.setRule("game", 0), AppProfileFile::Change::NotWritten);
    EXPECT_EQ(file.setDefaultProfile(6), AppProfileFile::Change::NotWritten);
    EXPECT_FALSE(std::filesystem::exists(file.path()));
}

} // namespace
} // namespace oblen
