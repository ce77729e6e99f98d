#pragma once

#include "tests/focus/FocusTestbed.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

namespace oblen::test {

// Profiles that follow the focused application on one real desktop, started once for the
// test program: the agent, the emulated mouse and two test applications, org.example.Game
// (which has a rule: profile 4) and org.example.Editor (which has none: the default, 2).
template <typename Desktop> class DesktopFocusTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_home = std::make_unique<TempDir>();
        if constexpr (std::is_constructible_v<Desktop, const std::filesystem::path&>) {
            s_desktop = std::make_unique<Desktop>(s_home->path());
        } else {
            s_desktop = std::make_unique<Desktop>();
        }
        if (!s_desktop->ready()) {
            return;
        }
        s_bed = std::make_unique<FocusTestbed>(s_home->path());
        s_ready = s_bed->startAgent() &&
                  s_bed->openWindow(FocusTestbed::kGame, Desktop::kPlatform) &&
                  s_bed->openWindow(FocusTestbed::kEditor, Desktop::kPlatform);
    }
    static void TearDownTestSuite() {
        s_bed.reset();
        s_desktop.reset();
        s_home.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(s_desktop->ready()) << "the desktop did not start";
        ASSERT_TRUE(s_ready) << "the agent or the test windows did not start: "
                             << readText(s_bed->agentLog());
    }

    // Moves the focus between the two applications and back, as the desktop lets a user.
    void expectTheProfileFollowsTheFocus() {
        FocusTestbed& bed = *s_bed;
        // The editor opened last and has the focus: the default profile.
        EXPECT_TRUE(bed.mouseHolds(FocusTestbed::kDefaultProfile));
        ASSERT_TRUE(s_desktop->focus(FocusTestbed::kGame));
        EXPECT_TRUE(bed.mouseHolds(FocusTestbed::kGameProfile)) << "the game's rule";
        EXPECT_TRUE(bed.reports().waitFor("ProfileSwitchedForApplication org.example.Game 4"));
        EXPECT_EQ(bed.tunectl({"apps", "focus"}).out, "org.example.Game\n");
        ASSERT_TRUE(s_desktop->focus(FocusTestbed::kEditor));
        EXPECT_TRUE(bed.mouseHolds(FocusTestbed::kDefaultProfile)) << "back to the default";
        EXPECT_EQ(bed.tunectl({"apps", "focus"}).out, "org.example.Editor\n");
        ASSERT_TRUE(s_desktop->focus(FocusTestbed::kGame));
        EXPECT_TRUE(bed.mouseHolds(FocusTestbed::kGameProfile));
        EXPECT_TRUE(bed.reports().waitFor("ProfileSwitchedForApplication org.example.Game 4", 2));
    }

    static inline std::unique_ptr<TempDir> s_home;
    static inline std::unique_ptr<Desktop> s_desktop;
    static inline std::unique_ptr<FocusTestbed> s_bed;
    static inline bool s_ready = false;
};

} // namespace oblen::test
