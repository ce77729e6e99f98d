// Profiles that follow the focused application on KDE Plasma: the agent loads its script into
// KWin, which calls the agent's FocusChanged whenever a window is activated.
#include "tests/focus/DesktopFocusTest.h"
#include "tests/focus/KWinDesktop.h"
#include "tests/support/WaitUntil.h"

namespace oblen::test {
namespace {

using FocusOnKWin = DesktopFocusTest<KWinDesktop>;

TEST_F(FocusOnKWin, TheMouseProfileFollowsTheActivatedWindow) {
    EXPECT_NE(s_bed->tunectl({"apps"}).out.find("focus followed by: kwin\n"), std::string::npos);
    EXPECT_TRUE(KWinDesktop::scriptLoaded("oblen-kx7-focus"));
    expectTheProfileFollowsTheFocus();
}

// Any program of the session may call FocusChanged, as the script does: the session bus is
// where the suite trusts its callers. What is no application id goes no further.
TEST_F(FocusOnKWin, TheAgentTakesReportsOfApplicationIdsOnly) {
    const auto report = [](const std::string& appId) {
        return runProgram({"busctl", "--user", "call", "org.oblen.kx7.Tunelink",
                           "/org/oblen/kx7/Agent", "org.oblen.kx7.Agent1", "FocusChanged", "s",
                           appId},
                          kToolTimeout);
    };
    ASSERT_TRUE(s_desktop->focus(FocusTestbed::kEditor));
    ASSERT_TRUE(s_bed->mouseHolds(FocusTestbed::kDefaultProfile));
    for (const std::string& bad :
         {std::string("../etc"), std::string("a\nb"), std::string("game\u001b[2J"),
          std::string(256, 'g'), std::string()}) {
        EXPECT_NE(report(bad).exitCode, 0) << bad;
    }
    EXPECT_EQ(s_bed->tunectl({"apps", "focus"}).out, "org.example.Editor\n");
    EXPECT_EQ(report(FocusTestbed::kGame).exitCode, 0);
    EXPECT_TRUE(s_bed->mouseHolds(FocusTestbed::kGameProfile));
    // The editor still has the focus, so KWin reports nothing until it moves: there and back.
    ASSERT_TRUE(s_desktop->focus(FocusTestbed::kGame));
    ASSERT_TRUE(s_desktop->focus(FocusTestbed::kEditor));
    EXPECT_TRUE(s_bed->mouseHolds(FocusTestbed::kDefaultProfile));
}

TEST_F(FocusOnKWin, TheScriptLeavesWithTheAgent) {
    EXPECT_EQ(s_bed->stopAgent(), 0);
    EXPECT_FALSE(KWinDesktop::scriptLoaded("oblen-kx7-focus"));
    // A second agent loads it again, and learns the focus at once.
    ASSERT_TRUE(s_bed->startAgent());
    EXPECT_TRUE(KWinDesktop::scriptLoaded("oblen-kx7-focus"));
    EXPECT_TRUE(pollUntil([] { return !s_bed->tunectl({"apps", "focus"}).out.empty(); }));
}

} // namespace
} // namespace oblen::test
