// Profiles that follow the focused application on X11: openbox names the active window on the
// root window, the agent hears each change and reads the window's WM_CLASS.
#include "tests/focus/DesktopFocusTest.h"
#include "tests/focus/OpenboxDesktop.h"
#include "tests/support/FakeNotificationServer.h"
#include "tests/support/WaitUntil.h"

namespace oblen::test {
namespace {

using FocusOnX11 = DesktopFocusTest<OpenboxDesktop>;

TEST_F(FocusOnX11, TheMouseProfileFollowsTheActiveWindow) {
    EXPECT_NE(s_bed->tunectl({"apps"}).out.find("focus followed by: x11\n"), std::string::npos);
    expectTheProfileFollowsTheFocus();
}

// A switch made for an application is a desktop notice that names the application.
TEST_F(FocusOnX11, ASwitchForAnApplicationIsADesktopNotice) {
    FakeNotificationServer server;
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(s_desktop->focus(FocusTestbed::kEditor));
    ASSERT_TRUE(s_bed->mouseHolds(FocusTestbed::kDefaultProfile));
    ASSERT_TRUE(s_desktop->focus(FocusTestbed::kGame));
    ASSERT_TRUE(s_bed->mouseHolds(FocusTestbed::kGameProfile));
    EXPECT_TRUE(pollUntil([&] {
        const auto calls = server.calls();
        return !calls.empty() && calls.back().summary == "Profile 4" &&
               calls.back().body == "Switched for org.example.Game";
    })) << (server.calls().empty() ? "no notice" : server.calls().back().body);
}

} // namespace
} // namespace oblen::test
