// Profiles that follow the focused application on X11: openbox names the active window on the
// root window, the agent hears each change and reads the window's WM_CLASS.
#include "DesktopFocusTest.h"
#include "OpenboxDesktop.h"

namespace oblen::test {
namespace {

using FocusOnX11 = DesktopFocusTest<OpenboxDesktop>;

TEST_F(FocusOnX11, TheMouseProfileFollowsTheActiveWindow) {
    EXPECT_NE(s_bed->tunectl({"apps"}).out.find("focus followed by: x11\n"), std::string::npos);
    expectTheProfileFollowsTheFocus();
}

} // namespace
} // namespace oblen::test
