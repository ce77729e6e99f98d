// Profiles that follow the focused application on a wlroots compositor: sway tells the agent
// every window's app id and which one is activated (the foreign-toplevel protocol).
#include "tests/focus/DesktopFocusTest.h"
#include "tests/focus/SwayDesktop.h"

namespace oblen::test {
namespace {

using FocusOnSway = DesktopFocusTest<SwayDesktop>;

TEST_F(FocusOnSway, TheMouseProfileFollowsTheActivatedWindow) {
    EXPECT_NE(s_bed->tunectl({"apps"}).out.find("focus followed by: wlroots\n"), std::string::npos);
    expectTheProfileFollowsTheFocus();
}

} // namespace
} // namespace oblen::test
