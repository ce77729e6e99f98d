#pragma once

#include "settings/ProfileSet.h"

namespace oblen::test {

// Two profile sets that differ in every integer, block and text, so that a reader can tell
// for each key whether it holds the one or the other.
inline ProfileSet crashSet(bool second) {
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    if (!second) {
        return set;
    }
    set.GroupID = 3;
    for (int i = 0; i < kProfileCount; ++i) {
        auto& r = set.profiles[i];
        r.Group = 7;
        r.PollingRate = 8;
        r.DoubleClickSpeed = 9;
        r.WheelScrollLines = 33;
        r.UniversalScrollEnabled = 1;
        r.MouseSensitivity = 17;
        r.Acceleration = 3;
        r.XYSensitivityEnabled = 1;
        r.OFASensitivity = 2;
        r.MouseSpeedX = 3;
        r.MouseSpeedY = 4;
        r.LedMode1 = 6;
        r.LedState1 = 40;
        r.BreathState1 = 1;
        r.FlashState1 = 9;
        r.LedColor.fill(0x123456 + i);
        r.LEDSTATE_INFO.fill(LedModeState{3, 1});
        r.ANGLE = 1;
        r.LIFT = 5;
        r.DPI = 4;
        r.DPICurrentX = 90;
        r.DPICurrentY = 91;
        r.DPIStageNum = 5;
        r.DPIStageValue.fill(DpiStage{0, 80, 81, 0});
        for (auto& b : r.buttons) {
            b.ButtonID = 1;
            b.ButtonFunc = 100;
            b.LoopNumber = 9;
            b.KeyNumber = 2;
            b.KeyData.fill(0x5A);
            b.MacroName = "Second";
        }
    }
    return set;
}

} // namespace oblen::test
