// Profiles that follow the focused application on KDE Plasma: the agent loads its script into
// KWin, which calls the agent's FocusChanged whenever a window is activated.
#include "DesktopFocusTest.h"
#include "KWinDesktop.h"

namespace oblen::test {
namespace {

using FocusOnKWin = DesktopFocusTest<KWinDesktop>;

TEST_F(FocusOnKWin, TheMouseProfileFollowsTheActivatedWindow) {
    EXPECT_NE(s_bed->tunectl({"apps"}).out.find("focus followed by: kwin\n"), std::string::npos);
    EXPECT_TRUE(KWinDesktop::scriptLoaded("oblen-kx7-focus"));
    expectTheProfileFollowsTheFocus();
}

TEST_F(FocusOnKWin, TheScriptLeavesWithTheAgent) {
    EXPECT_EQ(s_bed->stopAgent(), 0);
    EXPECT_FALSE(KWinDesktop::scriptLoaded("oblen-kx7-focus"));
    // A second agent loads it again, and learns the focus at once.
    ASSERT_TRUE(s_bed->startAgent());
    EXPECT_TRUE(KWinDesktop::scriptLoaded("oblen-kx7-focus"));
    EXPECT_TRUE(waitUntil([] { return !s_bed->tunectl({"apps", "focus"}).out.empty(); }));
}

} // namespace
} // namespace oblen::test
