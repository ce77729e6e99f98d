#include "settings/ProfileSet.h"
#include "settings/FactoryTables.h"

#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

ProfileSet repairFreeSet() {
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    for (auto& record : set.profiles) {
        record.Group = 0;
        // A sixth stage with a code, so that a valid set needs no repair at all.
        record.DPIStageValue[5] = DpiStage{1, 1, 1, 1};
    }
    return set;
}

TEST(PrepareProfileSet, PutsTheNotReadMarkersEverywhere) {
    ProfileSet set;
    set.profiles[2].buttons[4].MacroName = "left over";
    set.profiles[1].DPIStageValue[0] = DpiStage{1, 2, 3, 4};
    PrepareProfileSet(set);

    EXPECT_EQ(set.GroupID, -1);
    for (const auto& r : set.profiles) {
        EXPECT_EQ(r.Group, -1);
        EXPECT_EQ(r.PollingRate, -1);
        EXPECT_EQ(r.FlashState1, -1);
        EXPECT_EQ(r.LedMode1, 0) << "LedMode1 is the one integer left at 0";
        EXPECT_EQ(r.LedColor[7], -1);
        EXPECT_EQ(r.DPIStageNum, -1);
        EXPECT_EQ(r.DPIStageValue[0], DpiStage{});
        EXPECT_EQ(r.LEDSTATE_INFO[6], LedModeState{});
        for (int n = 0; n < kButtonCount; ++n) {
            const auto& b = r.buttons[n];
            EXPECT_EQ(b.ButtonID, n + 1);
            EXPECT_EQ(b.ButtonFunc, 0xFF);
            EXPECT_EQ(b.LoopNumber, 1);
            EXPECT_EQ(b.KeyNumber, 0);
            EXPECT_EQ(b.KeyData, KeyDataBlock{});
            EXPECT_TRUE(b.MacroName.empty());
        }
    }
}

struct RepairCase {
    const char* name;
    std::function<void(ProfileSet&)> damage;
    std::function<bool(const ProfileSet&)> expected;
    bool replaced;
};

void PrintTo(const RepairCase& c, std::ostream* out) {
    *out << c.name;
}

class RepairRule : public ::testing::TestWithParam<RepairCase> {};

TEST_P(RepairRule, ReplacesOnlyOutOfRangeValues) {
    const RepairCase& c = GetParam();
    ProfileSet source = repairFreeSet();
    c.damage(source);
    ProfileSet repaired;
    EXPECT_EQ(RepairProfileSet(source, repaired), c.replaced);
    EXPECT_TRUE(c.expected(repaired));
}

// The comparisons are unsigned, so -1 is out of range wherever there is an upper bound.
INSTANTIATE_TEST_SUITE_P(
    Rules, RepairRule,
    ::testing::Values(
        RepairCase{"PollingRateZeroSurvives", [](auto& s) { s.profiles[0].PollingRate = 0; },
                   [](auto& s) { return s.profiles[0].PollingRate == 0; }, false},
        RepairCase{"PollingRateThreeSurvives", [](auto& s) { s.profiles[0].PollingRate = 3; },
                   [](auto& s) { return s.profiles[0].PollingRate == 3; }, false},
        RepairCase{"PollingRateMinusOne", [](auto& s) { s.profiles[0].PollingRate = -1; },
                   [](auto& s) { return s.profiles[0].PollingRate == 1; }, true},
        RepairCase{"PollingRateNine", [](auto& s) { s.profiles[4].PollingRate = 9; },
                   [](auto& s) { return s.profiles[4].PollingRate == 1; }, true},
        RepairCase{"GroupIdSeven", [](auto& s) { s.GroupID = 7; },
                   [](auto& s) { return s.GroupID == 0; }, true},
        RepairCase{"GroupIdMinusOne", [](auto& s) { s.GroupID = -1; },
                   [](auto& s) { return s.GroupID == 0; }, true},
        RepairCase{"GroupIdFourKept", [](auto& s) { s.GroupID = 4; },
                   [](auto& s) { return s.GroupID == 4; }, false},
        RepairCase{"DpiSixInRecordThree", [](auto& s) { s.profiles[3].DPI = 6; },
                   [](auto& s) { return s.profiles[3].DPI == 3; }, true},
        RepairCase{"GroupMinusOneFirst", [](auto& s) { s.profiles[0].Group = -1; },
                   [](auto& s) { return s.profiles[0].Group == 1; }, true},
        RepairCase{"GroupMinusOneOther", [](auto& s) { s.profiles[2].Group = -1; },
                   [](auto& s) { return s.profiles[2].Group == 0; }, true},
        RepairCase{"GroupAnyOtherKept", [](auto& s) { s.profiles[2].Group = -7; },
                   [](auto& s) { return s.profiles[2].Group == -7; }, false},
        RepairCase{"SensitivityZero", [](auto& s) { s.profiles[1].MouseSensitivity = 0; },
                   [](auto& s) { return s.profiles[1].MouseSensitivity == 10; }, true},
        RepairCase{"SensitivityTwentyKept", [](auto& s) { s.profiles[1].MouseSensitivity = 20; },
                   [](auto& s) { return s.profiles[1].MouseSensitivity == 20; }, false},
        RepairCase{"DoubleClickEleven", [](auto& s) { s.profiles[1].DoubleClickSpeed = 11; },
                   [](auto& s) { return s.profiles[1].DoubleClickSpeed == 5; }, true},
        RepairCase{"WheelLinesSixtyFour", [](auto& s) { s.profiles[1].WheelScrollLines = 64; },
                   [](auto& s) { return s.profiles[1].WheelScrollLines == 1; }, true},
        RepairCase{"UniversalScrollTwo", [](auto& s) { s.profiles[1].UniversalScrollEnabled = 2; },
                   [](auto& s) { return s.profiles[1].UniversalScrollEnabled == 0; }, true},
        RepairCase{"AccelerationFive", [](auto& s) { s.profiles[1].Acceleration = 5; },
                   [](auto& s) { return s.profiles[1].Acceleration == 1; }, true},
        RepairCase{"SpeedStepsAboveTen",
                   [](auto& s) {
                       s.profiles[1].OFASensitivity = 11;
                       s.profiles[1].MouseSpeedX = -1;
                       s.profiles[1].MouseSpeedY = 0;
                   },
                   [](auto& s) {
                       const auto& r = s.profiles[1];
                       return r.OFASensitivity == 10 && r.MouseSpeedX == 10 && r.MouseSpeedY == 0;
                   },
                   true},
        RepairCase{"LightingValues",
                   [](auto& s) {
                       s.profiles[2].LedState1 = 45;
                       s.profiles[2].BreathState1 = 0;
                       s.profiles[2].FlashState1 = 11;
                   },
                   [](auto& s) {
                       const auto& r = s.profiles[2];
                       return r.LedState1 == 2 && r.BreathState1 == 8 && r.FlashState1 == 5;
                   },
                   true},
        RepairCase{"ColourMinusOneOnly",
                   [](auto& s) {
                       s.profiles[3].LedColor[0] = -1;
                       s.profiles[3].LedColor[1] = 0;
                   },
                   [](auto& s) {
                       return s.profiles[3].LedColor[0] == profileColours[3] &&
                              s.profiles[3].LedColor[1] == 0;
                   },
                   true},
        RepairCase{"AngleLiftCurrentDpi",
                   [](auto& s) {
                       s.profiles[0].ANGLE = 2;
                       s.profiles[0].LIFT = 6;
                       s.profiles[0].DPICurrentX = 93;
                       s.profiles[0].DPICurrentY = 0;
                       s.profiles[0].DPIStageNum = 4;
                   },
                   [](auto& s) {
                       const auto& r = s.profiles[0];
                       return r.ANGLE == 0 && r.LIFT == 3 && r.DPICurrentX == 14 &&
                              r.DPICurrentY == 14 && r.DPIStageNum == 5;
                   },
                   true},
        RepairCase{"StageWithoutXDiscardsY",
                   [](auto& s) {
                       s.profiles[0].DPIStageValue[2] = DpiStage{0, 0, 50, 0};
                   },
                   [](auto& s) {
                       return s.profiles[0].DPIStageValue[2] == DpiStage{1, 19, 19, 1};
                   },
                   true},
        RepairCase{"StageWithXKept",
                   [](auto& s) {
                       s.profiles[0].DPIStageValue[2] = DpiStage{0, 7, 0, 0};
                   },
                   [](auto& s) {
                       return s.profiles[0].DPIStageValue[2] == DpiStage{0, 7, 0, 0};
                   },
                   false},
        RepairCase{"ButtonSixNotRead", [](auto& s) { s.profiles[0].buttons[5].ButtonFunc = 0xFF; },
                   [](auto& s) { return s.profiles[0].buttons[5].ButtonFunc == 48; }, true},
        RepairCase{"UnassignedCodeKept", [](auto& s) { s.profiles[0].buttons[5].ButtonFunc = 8; },
                   [](auto& s) { return s.profiles[0].buttons[5].ButtonFunc == 8; }, false},
        RepairCase{"FieldsWithoutRulesKept",
                   [](auto& s) {
                       auto& r = s.profiles[1];
                       r.LedMode1 = -1;
                       r.LEDSTATE_INFO[0] = LedModeState{-5, 99};
                       r.buttons[0].ButtonID = 0xFF;
                       r.buttons[0].LoopNumber = 0xFF;
                       r.buttons[0].KeyNumber = 0xFF;
                       r.buttons[0].KeyData[0] = 0xAB;
                       r.buttons[0].MacroName = "name";
                   },
                   [](auto& s) {
                       const auto& r = s.profiles[1];
                       return r.LedMode1 == -1 && r.LEDSTATE_INFO[0] == LedModeState{-5, 99} &&
                              r.buttons[0].ButtonID == 0xFF && r.buttons[0].LoopNumber == 0xFF &&
                              r.buttons[0].KeyNumber == 0xFF && r.buttons[0].KeyData[0] == 0xAB &&
                              r.buttons[0].MacroName == "name";
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RepairProfileSet, SixthStageWithoutFactoryCodeIsRepairedAtEveryLoad) {
    ProfileSet source = repairFreeSet();
    source.profiles[0].DPIStageValue[5] = DpiStage{};
    ProfileSet once;
    EXPECT_TRUE(RepairProfileSet(source, once));
    EXPECT_EQ(once.profiles[0].DPIStageValue[5], (DpiStage{1, 0, 0, 1}));
    ProfileSet twice;
    EXPECT_TRUE(RepairProfileSet(once, twice)) << "ValueX stays 0, so the rule fires again";
    EXPECT_EQ(twice, once);
}

// An imported profile is repaired as a loaded one is, and loses too what only a file from
// elsewhere holds: a lighting mode or a button function without meaning. What was replaced is
// named as the file had it, in record order.
TEST(RepairImportedProfile, ReplacesAndNamesWhatTheSuiteCannotTake) {
    struct Case {
        const char* name;
        std::function<void(ProfileRecord&)> damage;
        std::vector<std::string> replaced;
    };
    const Case cases[] = {
        {"a valid profile", [](auto&) {}, {}},
        {"polling rate", [](auto& r) { r.PollingRate = 99; }, {"PollingRate=99"}},
        {"lighting mode", [](auto& r) { r.LedMode1 = 77; }, {"LedMode1=77"}},
        {"negative lighting mode", [](auto& r) { r.LedMode1 = -1; }, {"LedMode1=-1"}},
        {"last lighting mode", [](auto& r) { r.LedMode1 = 7; }, {}},
        {"function code without meaning",
         [](auto& r) { r.buttons[2].ButtonFunc = 250; },
         {"button 3 ButtonFunc=250"}},
        {"unassigned function code",
         [](auto& r) { r.buttons[6].ButtonFunc = 8; },
         {"button 7 ButtonFunc=8"}},
        {"macro", [](auto& r) { r.buttons[3].ButtonFunc = 100; }, {}},
        {"missing stage", [](auto& r) { r.DPIStageValue[1] = DpiStage{}; }, {"DPI stage 2"}},
        {"several",
         [](auto& r) {
             r.buttons[2].ButtonFunc = 250;
             r.LedMode1 = 77;
             r.PollingRate = 99;
         },
         {"PollingRate=99", "LedMode1=77", "button 3 ButtonFunc=250"}},
        {"every rule",
         [](auto& r) {
             r = ProfileRecord{.Group = -1,
                               .PollingRate = 9,
                               .DoubleClickSpeed = 11,
                               .WheelScrollLines = 0,
                               .UniversalScrollEnabled = 2,
                               .MouseSensitivity = 21,
                               .Acceleration = 0,
                               .XYSensitivityEnabled = 2,
                               .OFASensitivity = 11,
                               .MouseSpeedX = 11,
                               .MouseSpeedY = -3,
                               .LedMode1 = 8,
                               .LedState1 = 45,
                               .BreathState1 = 0,
                               .FlashState1 = 11,
                               .LedColor = r.LedColor,
                               .ANGLE = 2,
                               .LIFT = 6,
                               .DPI = 6,
                               .DPICurrentX = 0,
                               .DPICurrentY = 93,
                               .DPIStageNum = 4,
                               .DPIStageValue = r.DPIStageValue,
                               .LEDSTATE_INFO = r.LEDSTATE_INFO,
                               .buttons = r.buttons};
             r.LedColor[4] = -1;
             r.DPIStageValue[2].ValueX = 0;
             r.buttons[0].ButtonFunc = 0xFF;
             r.buttons[1].ButtonFunc = 250;
         },
         {"Group=-1",
          "PollingRate=9",
          "OFASensitivity=11",
          "MouseSpeedX=11",
          "MouseSpeedY=-3",
          "MouseSensitivity=21",
          "DoubleClickSpeed=11",
          "WheelScrollLines=0",
          "UniversalScrollEnabled=2",
          "Acceleration=0",
          "XYSensitivityEnabled=2",
          "LedState1=45",
          "BreathState1=0",
          "FlashState1=11",
          "LedColor5=-1",
          "DPI=6",
          "ANGLE=2",
          "LIFT=6",
          "DPICurrentX=0",
          "DPICurrentY=93",
          "DPIStageNum=4",
          "DPI stage 3",
          "button 1 ButtonFunc=255",
          "LedMode1=8",
          "button 2 ButtonFunc=250"}},
    };
    const ProfileSet factory = repairFreeSet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileRecord record = factory.profiles[2];
        c.damage(record);
        const ProfileRecord damaged = record;
        EXPECT_EQ(RepairImportedProfile(record, 2), c.replaced);
        ProfileSet repaired = factory;
        repaired.profiles[2] = record;
        ProfileSet again;
        EXPECT_FALSE(RepairProfileSet(repaired, again)) << "nothing a load would repair is left";
        if (c.replaced.empty()) {
            EXPECT_EQ(record, damaged);
        }
    }
    ProfileRecord record = factory.profiles[2];
    record.LedMode1 = 77;
    record.buttons[5].ButtonFunc = 250;
    RepairImportedProfile(record, 2);
    EXPECT_EQ(record.LedMode1, 3) << "the factory mode";
    EXPECT_EQ(record.buttons[5].ButtonFunc, 48) << "the button's factory function";
}

TEST(ResetProfile, WritesFactoryValuesAndKeepsWhatIsNotReset) {
    ProfileSet set;
    PrepareProfileSet(set);
    set.GroupID = 3;
    auto& r = set.profiles[2];
    r.Group = 42;
    r.DPIStageValue[5] = DpiStage{0, 77, 78, 0};
    r.buttons[3].ButtonID = 9;
    r.buttons[3].LoopNumber = 7;
    r.buttons[3].KeyNumber = 4;
    r.buttons[3].KeyData[0] = 0x04;
    r.buttons[3].MacroName = "Combo";
    ResetProfile(set, 2);

    EXPECT_EQ(set.GroupID, 3);
    EXPECT_EQ(r.Group, 42);
    EXPECT_EQ(r.DPIStageValue[5], (DpiStage{0, 77, 78, 0}));
    EXPECT_EQ(r.buttons[3].ButtonID, 9);
    EXPECT_EQ(r.buttons[3].LoopNumber, 7);
    EXPECT_EQ(r.buttons[3].KeyNumber, 0);
    EXPECT_EQ(r.buttons[3].KeyData, KeyDataBlock{});
    EXPECT_TRUE(r.buttons[3].MacroName.empty());
    EXPECT_EQ(r.buttons[3].ButtonFunc, 4);
    EXPECT_EQ(r.buttons[8].ButtonFunc, 53);
    EXPECT_EQ(r.DPI, 2);
    EXPECT_EQ(r.LedMode1, 3);
    for (const int32_t colour : r.LedColor) {
        EXPECT_EQ(colour, 0x00FF00);
    }
    for (const auto& state : r.LEDSTATE_INFO) {
        EXPECT_EQ(state, (LedModeState{2, 8}));
    }
    EXPECT_EQ(r.DPIStageValue[0], (DpiStage{1, 4, 4, 1}));
    EXPECT_EQ(r.DPIStageValue[4], (DpiStage{1, 61, 61, 1}));
    EXPECT_EQ(r.PollingRate, 1);
    EXPECT_EQ(r.DoubleClickSpeed, 5);
    EXPECT_EQ(r.MouseSensitivity, 10);
    EXPECT_EQ(r.LIFT, 3);
    EXPECT_EQ(set.profiles[1].PollingRate, -1) << "other profiles untouched";
}

TEST(ResetProfile, ResetAllMakesTheFirstProfileActiveAndNeedsNoRepair) {
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    EXPECT_EQ(set.GroupID, 0);
    for (auto& r : set.profiles) {
        r.Group = 0;
        r.DPIStageValue[5] = DpiStage{1, 1, 1, 1};
    }
    ProfileSet repaired;
    EXPECT_FALSE(RepairProfileSet(set, repaired));
    EXPECT_EQ(repaired, set);
}

} // namespace
} // namespace oblen
