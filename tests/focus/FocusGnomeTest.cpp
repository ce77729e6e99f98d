// Profiles that follow the focused application on GNOME Shell: the suite's extension calls the
// agent's FocusChanged whenever the focus window changes; the agent tells how to enable the
// extension when it is not.
#include "tests/focus/DesktopFocusTest.h"
#include "tests/focus/GnomeShellDesktop.h"
#include "tests/support/WaitUntil.h"

namespace oblen::test {
namespace {

using FocusOnGnome = DesktopFocusTest<GnomeShellDesktop>;

TEST_F(FocusOnGnome, TheMouseProfileFollowsTheFocusWindow) {
    EXPECT_NE(s_bed->tunectl({"apps"}).out.find("focus followed by: gnome\n"), std::string::npos);
    expectTheProfileFollowsTheFocus();
}

// Last: the extension stays disabled.
TEST_F(FocusOnGnome, AnExtensionNotEnabledIsToldOnceWithItsCommand) {
    const std::string command = "gnome-extensions enable " + s_desktop->extension();
    const auto told = [&] {
        return s_bed->tunectl({"apps"}).out.find("not available: ") != std::string::npos;
    };
    ASSERT_FALSE(told());
    ASSERT_TRUE(s_desktop->disableExtension(s_desktop->extension()));
    EXPECT_TRUE(pollUntil(told));
    EXPECT_NE(s_bed->tunectl({"apps"}).out.find(command), std::string::npos);
    const ProgramResult focus = s_bed->tunectl({"apps", "focus"});
    EXPECT_EQ(focus.exitCode, 1) << focus.out;
    const std::string log = readText(s_bed->agentLog());
    std::size_t lines = 0;
    for (auto at = log.find(command); at != std::string::npos; at = log.find(command, at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << "told once in the log";
}

} // namespace
} // namespace oblen::test
