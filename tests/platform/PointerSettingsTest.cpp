#include "platform/PointerSettings.h"
#include "platform/NullPlatform.h"
#include "platform/X11PointerBackend.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

struct FakeBackend final : PointerBackend {
    std::optional<int> pointerSpeed() override { return speed; }
    std::optional<MouseParameters> mouseParameters() override { return parameters; }
    void setDoubleClickTime(int ms) override { doubleClickMs = ms; }
    void setMouseParameters(const MouseParameters& p) override { applied = p; }
    void setPointerSpeed(int s) override { appliedSpeed = s; }

    std::optional<int> speed;
    std::optional<MouseParameters> parameters;
    int doubleClickMs = -1;
    MouseParameters applied{-1, -1, -1};
    int appliedSpeed = -1;
};

TEST(PointerSettings, DoubleClickTime) {
    EXPECT_EQ(PointerSettings::doubleClickTimeMs(10), 200);
    EXPECT_EQ(PointerSettings::doubleClickTimeMs(0), 900);
    EXPECT_EQ(PointerSettings::doubleClickTimeMs(5), 550);
}

TEST(PointerSettings, AccelerationTable) {
    const MouseParameters system{6, 10, 1};
    const std::pair<int, MouseParameters> cases[] = {
        {1, {6, 10, 0}}, {2, {8, 10, 1}}, {3, {4, 10, 1}},
        {4, {2, 8, 2}},  {0, {6, 10, 1}}, {5, {6, 10, 1}},
    };
    for (const auto& [acceleration, expected] : cases) {
        EXPECT_EQ(PointerSettings::accelerated(system, acceleration), expected) << acceleration;
    }
}

TEST(PointerSettings, ApplyUsesTheActiveProfileAndReadsFailuresAsZero) {
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    set.GroupID = 2;
    set.profiles[2].DoubleClickSpeed = 10;
    set.profiles[2].Acceleration = 1;
    set.profiles[2].MouseSensitivity = 17;
    FakeBackend backend;
    PointerSettings(backend).apply(set);
    EXPECT_EQ(backend.doubleClickMs, 200);
    EXPECT_EQ(backend.applied, (MouseParameters{0, 0, 0})) << "unreadable parameters count as 0";
    EXPECT_EQ(backend.appliedSpeed, 17);

    backend.parameters = MouseParameters{6, 10, 1};
    set.profiles[2].Acceleration = 4;
    PointerSettings(backend).apply(set);
    EXPECT_EQ(backend.applied, (MouseParameters{2, 8, 2}));
}

TEST(PointerSettings, TakeOverSpeed) {
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    set.GroupID = 1;
    FakeBackend backend;
    backend.speed = 14;
    EXPECT_EQ(PointerSettings(backend).takeOverSpeed(set), 14);
    EXPECT_EQ(set.profiles[1].MouseSensitivity, 14);
    EXPECT_EQ(set.profiles[0].MouseSensitivity, 10) << "only the active profile";
    backend.speed.reset();
    EXPECT_EQ(PointerSettings(backend).takeOverSpeed(set), std::nullopt);
    EXPECT_EQ(set.profiles[1].MouseSensitivity, 14)
        << "nothing to take over: the profile keeps its speed";
    NullPointerBackend none;
    EXPECT_EQ(PointerSettings(none).takeOverSpeed(set), std::nullopt);
    EXPECT_EQ(set.profiles[1].MouseSensitivity, 14) << "a desktop without pointer settings";
}

TEST(PointerSettings, SpeedScale) {
    const std::pair<int, double> cases[] = {{1, -0.9}, {10, 0.0}, {14, 0.4},
                                            {20, 1.0}, {0, -1.0}, {25, 1.0}};
    for (const auto& [speed, value] : cases) {
        EXPECT_DOUBLE_EQ(libinputSpeedOf(speed), value) << speed;
    }
    for (int speed = 1; speed <= 20; ++speed) {
        EXPECT_EQ(speedOfLibinput(libinputSpeedOf(speed)), speed);
    }
    EXPECT_EQ(speedOfLibinput(-1.0), 1);
}

} // namespace
} // namespace oblen
