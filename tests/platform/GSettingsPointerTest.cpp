// GNOME's pointer settings through GSettings, kept in a key file of the test's own.
#include "platform/GSettingsPointerBackend.h"
#include "platform/PointerSettings.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <gio/gio.h>
#include <gtest/gtest.h>

namespace oblen {
namespace {

TEST(GSettingsPointer, SpeedAccelerationAndDoubleClick) {
    test::TempDir config;
    // Before GIO's first use: the key-file backend, in a folder of this test.
    ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    auto backend = GSettingsPointerBackend::open();
    ASSERT_TRUE(backend) << "gsettings-desktop-schemas is needed";

    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    set.profiles[0].MouseSensitivity = 14;
    set.profiles[0].DoubleClickSpeed = 10;
    set.profiles[0].Acceleration = 1;
    PointerSettings(*backend).apply(set);

    GSettings* settings = g_settings_new("org.gnome.desktop.peripherals.mouse");
    EXPECT_NEAR(g_settings_get_double(settings, "speed"), 0.4, 1e-9);
    EXPECT_EQ(g_settings_get_int(settings, "double-click"), 200);
    gchar* profile = g_settings_get_string(settings, "accel-profile");
    EXPECT_STREQ(profile, "flat");
    g_free(profile);
    EXPECT_EQ(backend->pointerSpeed(), 14);
    EXPECT_EQ(PointerSettings(*backend).takeOverSpeed(set), std::optional<int32_t>(14));

    set.profiles[0].Acceleration = 4;
    set.profiles[0].MouseSensitivity = 1;
    PointerSettings(*backend).apply(set);
    profile = g_settings_get_string(settings, "accel-profile");
    EXPECT_STREQ(profile, "adaptive");
    g_free(profile);
    EXPECT_NEAR(g_settings_get_double(settings, "speed"), -0.9, 1e-9);
    g_object_unref(settings);
    EXPECT_TRUE(std::filesystem::exists(config / "glib-2.0" / "settings" / "keyfile"));
}

// Only a speed somebody set is taken over: the speed the agent applied survives the agent's
// restart, one the user chose in the desktop's settings is taken, and a key nobody set (the
// schema's default) leaves the profile's own speed.
TEST(GSettingsPointer, OnlyASpeedSomebodySetIsTakenOver) {
    test::TempDir config;
    ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    set.profiles[0].MouseSensitivity = 16;
    {
        auto backend = GSettingsPointerBackend::open();
        ASSERT_TRUE(backend) << "gsettings-desktop-schemas is needed";
        EXPECT_EQ(PointerSettings(*backend).takeOverSpeed(set), std::nullopt);
        EXPECT_EQ(set.profiles[0].MouseSensitivity, 16) << "not the schema's default";
        PointerSettings(*backend).apply(set);
    }
    auto restarted = GSettingsPointerBackend::open();
    set.profiles[0].MouseSensitivity = 3;
    EXPECT_EQ(PointerSettings(*restarted).takeOverSpeed(set), std::optional<int32_t>(16));
    EXPECT_EQ(set.profiles[0].MouseSensitivity, 16);

    GSettings* settings = g_settings_new("org.gnome.desktop.peripherals.mouse");
    g_settings_set_double(settings, "speed", 0.4);
    EXPECT_EQ(restarted->pointerSpeed(), 14) << "chosen in the desktop's settings";
    g_settings_reset(settings, "speed");
    EXPECT_EQ(restarted->pointerSpeed(), std::nullopt);
    g_object_unref(settings);
}

} // namespace
} // namespace oblen
