#include "sim/MouseModel.h"
#include "device/DeviceProtocol.h"
#include "device/ProtocolCodec.h"
#include "settings/FactoryTables.h"
#include "tests/device/RecordingAccess.h"

#include <gtest/gtest.h>
#include <random>

namespace oblen {
namespace {

using namespace DeviceProtocol;

void writeAll(DeviceLink& link, const ProfileSet& set, const MacroLibrary& library) {
    writeActiveProfile(link, set, ApplyAfter::Yes);
    writePollingRates(link, set, ApplyAfter::Yes);
    writeScrollLines(link, set);
    writeDpiSelection(link, set, ApplyAfter::Yes);
    for (int s = 0; s < 5; ++s) {
        writeDpiStage(link, set, s);
    }
    writeLighting(link, set);
    for (int k = 0; k < kProfileCount; ++k) {
        for (int b = 0; b < kButtonCount; ++b) {
            writeButton(link, set, k, b, library);
        }
    }
}

void readAll(DeviceLink& link, ProfileSet& set) {
    readActiveProfile(link, set);
    readPollingRates(link, set);
    readDpi(link, set);
    readLighting(link, set);
    for (int k = 0; k < kProfileCount; ++k) {
        for (int b = 0; b < kButtonCount; ++b) {
            readButton(link, set, k, b);
        }
    }
}

// What a write followed by a read gives back: the fields the mouse stores, in the form the
// read-back produces them.
ProfileSet expectedReadBack(const ProfileSet& written, ProfileSet before) {
    before.GroupID = written.GroupID;
    for (int k = 0; k < kProfileCount; ++k) {
        const ProfileRecord& w = written.profiles[k];
        ProfileRecord& e = before.profiles[k];
        e.PollingRate = w.PollingRate;
        e.DPI = w.DPI;
        for (int s = 0; s < 5; ++s) {
            e.DPIStageValue[s] = DpiStage{w.DPIStageValue[s].Enabled, w.DPIStageValue[s].ValueX,
                                          w.DPIStageValue[s].ValueX, e.DPIStageValue[s].Locked};
        }
        const int m = w.LedMode1;
        e.LedMode1 = m;
        e.LedColor[m] = w.LedColor[m];
        e.FlashState1 = m == 2 || m == 7 ? 0 : w.LEDSTATE_INFO[m < 7 ? m : 0].Level;
        e.LedState1 = m < 7 ? w.LEDSTATE_INFO[m].Extra : w.LedState1;
        for (int b = 0; b < kButtonCount; ++b) {
            e.buttons[b].ButtonFunc = w.buttons[b].ButtonFunc;
            if (w.buttons[b].ButtonFunc == 6) {
                e.buttons[b].KeyData[0] = w.buttons[b].KeyData[0];
            }
        }
    }
    return before;
}

TEST(MouseModel, FactoryMemoryDecodesToTheFactoryProfiles) {
    MouseModel model;
    model.resetToFactory();
    test::RecordingAccess access(&model);
    DeviceLink link(
        access, [] { return uint16_t{1}; }, [](auto) {});
    ProfileSet read;
    PrepareProfileSet(read);
    readAll(link, read);
    EXPECT_EQ(read.GroupID, 0);
    for (int k = 0; k < kProfileCount; ++k) {
        const auto& r = read.profiles[k];
        EXPECT_EQ(r.PollingRate, 1);
        EXPECT_EQ(r.DPI, k);
        for (int s = 0; s < 5; ++s) {
            EXPECT_EQ(r.DPIStageValue[s].ValueX, defaultDpiCodes[s]);
            EXPECT_EQ(r.DPIStageValue[s].Enabled, 1);
        }
        EXPECT_EQ(r.LedMode1, 3);
        EXPECT_EQ(r.LedColor[3], profileColours[k]);
        EXPECT_EQ(r.LedState1, 2);
        EXPECT_EQ(r.FlashState1, 8) << "the read-back stores the lighting level here";
        for (int b = 0; b < kButtonCount; ++b) {
            EXPECT_EQ(r.buttons[b].ButtonFunc, defaultButtonFunctions[b]);
        }
    }
}

TEST(MouseModel, RandomProfilesRoundTrip) {
    std::mt19937 random(99);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const uint8_t plainFunctions[] = {1,  2,  3,  4,  5,  13, 14, 16, 17, 20, 25,
                                      30, 31, 38, 39, 40, 46, 47, 48, 50, 52, 54};
    const MacroLibrary noLibrary("/nonexistent");
    for (int round = 0; round < 300; ++round) {
        MouseModel model;
        test::RecordingAccess access(&model);
        DeviceLink link(
            access, [] { return uint16_t{1}; }, [](auto) {});
        ProfileSet set;
        PrepareProfileSet(set);
        ResetAllProfiles(set);
        set.GroupID = pick(0, 4);
        for (auto& r : set.profiles) {
            r.PollingRate = pick(0, 8);
            r.DPI = pick(0, 4);
            for (int s = 0; s < 5; ++s) {
                r.DPIStageValue[s] = DpiStage{pick(0, 1), pick(1, 92), pick(1, 92), pick(0, 1)};
            }
            r.LedMode1 = pick(0, 7);
            r.LedColor[r.LedMode1] = pick(0, 0xFFFFFF);
            r.LedState1 = pick(1, 44);
            for (auto& state : r.LEDSTATE_INFO) {
                state = LedModeState{pick(1, 3), pick(1, 8)};
            }
            for (auto& b : r.buttons) {
                b.ButtonFunc = pick(0, 1) ? 6 : plainFunctions[pick(0, sizeof plainFunctions - 1)];
                b.KeyData[0] = static_cast<uint8_t>(pick(4, 99));
            }
        }
        writeAll(link, set, noLibrary);
        ProfileSet read;
        PrepareProfileSet(read);
        const ProfileSet before = read;
        readAll(link, read);
        ASSERT_EQ(read, expectedReadBack(set, before)) << "round " << round;
    }
}

TEST(MouseModel, ButtonsOnTheMouseChangeMemoryAndReport) {
    MouseModel model;
    model.resetToFactory();
    EXPECT_EQ(model.pressProfile(2), (std::vector<uint8_t>{0x08, 0x01, 0x02}));
    EXPECT_EQ(model.activeProfile(), 2);
    EXPECT_EQ(model.pressDpi(4), (std::vector<uint8_t>{0x08, 0x02, 0x04}));
    EXPECT_EQ(model.memory()[MemoryMap::dpiSelection(2)], 4);
    EXPECT_EQ(model.pressRate(8), (std::vector<uint8_t>{0x08, 0x06, 0x08}));
    EXPECT_EQ(model.memory()[MemoryMap::kPollingRates + 4], 8);
    EXPECT_EQ(decodeInputReport(model.pressLighting(5)),
              (InputEvent{InputEvent::Kind::LightingMode, 5}));
    EXPECT_EQ(decodeInputReport(model.pressHost(31)),
              (InputEvent{InputEvent::Kind::HostFunction, 31}));
}

TEST(MouseModel, ReadsAnswerOnlyTheirOwnPendingRequest) {
    MouseModel model;
    model.resetToFactory();
    std::vector<uint8_t> buffer(16, 0);
    buffer[0] = 2;
    buffer[1] = 0xF2;
    model.handleRead(buffer);
    EXPECT_EQ(formatReportBytes(buffer), "02 F2") << "no request: the read fails";
    const uint8_t request[16] = {2, 0xF2, 0x2C, 0x00, 1};
    model.handleWrite(request);
    std::vector<uint8_t> other(64, 0);
    other[0] = 3;
    model.handleRead(other);
    EXPECT_EQ(formatReportBytes(other), "03") << "a reply goes to its report ID";
    model.handleRead(buffer);
    EXPECT_EQ(formatReportBytes(buffer), "02 F2 2C 00 01");
    // Writes beyond the memory's end are cut, not made.
    const uint8_t past[16] = {2, 0xF3, 0x16, 0x14, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    model.handleWrite(past);
    EXPECT_EQ(model.memory()[MemoryMap::kSize - 1], 2);
}

} // namespace
} // namespace oblen
