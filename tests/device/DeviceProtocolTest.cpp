#include "device/DeviceProtocol.h"
#include "device/MemoryMap.h"
#include "device/ProtocolCodec.h"
#include "settings/FactoryTables.h"
#include "tests/device/RecordingAccess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

using namespace DeviceProtocol;
using Lines = std::vector<std::string>;

class Protocol : public ::testing::Test {
  protected:
    Protocol()
        : m_link(
              m_access, [] { return uint16_t{7}; },
              [this](auto d) { m_pauses.push_back(d.count()); }) {
        PrepareProfileSet(m_set);
        ResetAllProfiles(m_set);
    }
    test::RecordingAccess m_access;
    DeviceLink m_link;
    std::vector<long> m_pauses;
    ProfileSet m_set;
};

TEST_F(Protocol, BatchApplyAndActiveProfile) {
    beginBatch(m_link);
    apply(m_link, kApplyLighting);
    zeroAddress3E(m_link);
    m_set.GroupID = 3;
    writeActiveProfile(m_link, m_set, ApplyAfter::Yes);
    m_set.GroupID = 9;
    writeActiveProfile(m_link, m_set, ApplyAfter::No);
    endBatch(m_link);
    EXPECT_EQ(m_access.log, (Lines{"set 16 02 F5", "set 16 02 F1 02 04", "set 16 02 F3 3E 00 02",
                                   "set 16 02 F3 2C 00 02 00 00 00 03", "set 16 02 F1 02 01",
                                   "set 16 02 F3 2C 00 02", "set 16 02 F5 01"}));
    EXPECT_EQ(m_pauses, (std::vector<long>{100, 100}));
    EXPECT_EQ(m_access.ids, std::vector<uint16_t>(7, 7));
}

TEST_F(Protocol, PollingRatesAndScrollLines) {
    const int rates[] = {1, 2, 4, 8, 0x101};
    for (int k = 0; k < 5; ++k) {
        m_set.profiles[k].PollingRate = rates[k];
        m_set.profiles[k].WheelScrollLines = 10 + k;
    }
    writePollingRates(m_link, m_set, ApplyAfter::Yes);
    writeScrollLines(m_link, m_set);
    EXPECT_EQ(m_access.log, (Lines{"set 16 02 F3 32 00 06 00 00 00 01 00 02 00 04",
                                   "set 16 02 F3 38 00 04 00 00 00 08 00 01", "set 16 02 F1 02 08",
                                   "set 64 03 F3 20 00 0A 00 00 00 0A 00 0B 00 0C 00 0D 00 0E"}));
}

TEST_F(Protocol, DpiSelectionAndStages) {
    m_set.profiles[4].DPIStageValue[1] = DpiStage{1, 62, 92, 0};
    writeDpiSelection(m_link, m_set, ApplyAfter::Yes);
    writeDpiStage(m_link, m_set, 1);
    EXPECT_EQ(m_access.log, (Lines{
                                "set 16 02 F3 42 00 01",
                                "set 16 02 F3 02 01 01 00 00 00 01",
                                "set 16 02 F3 B2 01 01 00 00 00 02",
                                "set 16 02 F3 62 02 01 00 00 00 03",
                                "set 16 02 F3 12 03 01 00 00 00 04",
                                "set 16 02 F1 02 02",
                                "set 16 02 F1 02 10",
                                // Length 4, five data bytes: flag, X register and range, Y.
                                "set 16 02 F3 4A 00 04 00 00 00 01 16 00 16",
                                "set 16 02 F3 0A 01 04 00 00 00 01 16 00 16",
                                "set 16 02 F3 BA 01 04 00 00 00 01 16 00 16",
                                "set 16 02 F3 6A 02 04 00 00 00 01 16 00 16",
                                "set 16 02 F3 1A 03 04 00 00 00 01 48 01 8C 01",
                            }));
}

TEST_F(Protocol, Lighting) {
    m_set.profiles[1].LedMode1 = 0;
    m_set.profiles[1].LedColor[0] = 0x00332211;
    m_set.profiles[1].LEDSTATE_INFO[0] = LedModeState{3, 12};
    m_set.profiles[2].LedMode1 = 7;
    m_set.profiles[2].LedState1 = 9;
    m_set.profiles[3].LedMode1 = -1;
    writeLighting(m_link, m_set);
    EXPECT_EQ(m_access.log, (Lines{
                                "set 16 02 F3 46 04 02",
                                "set 16 02 F3 49 04 06 00 00 00 FF 00 00 02 08",
                                "set 16 02 F3 4F 04 01 00 00 00 02",
                                "set 16 02 F3 51 04 06 00 00 00 11 22 33 01 09 04",
                                "set 16 02 F3 57 04 01 00 00 00 03",
                                "set 16 02 F3 59 04 06 00 00 00 00 FF",
                                "set 16 02 F3 5F 04 01 00 00 00 09",
                                "set 16 02 F3 61 04 06 00 00 00 FF 00 FF",
                                "set 16 02 F3 67 04 01 00 00 00 02",
                                "set 16 02 F3 69 04 06 00 00 00 FF FF 00 02 08",
                                "set 16 02 F3 6F 04 01 00 00 00 02",
                            }));
}

TEST(ProtocolCodec, DpiIndexEncoding) {
    const std::pair<int, std::array<uint8_t, 2>> encode[] = {
        {1, {4, 0}},   {61, {140, 0}}, {62, {72, 1}}, {92, {140, 1}},
        {14, {33, 0}}, {0, {4, 0}},    {-5, {4, 0}},  {93, {140, 1}},
    };
    for (const auto& [index, bytes] : encode) {
        EXPECT_EQ(encodeDpiIndex(index), bytes) << index;
    }
    EXPECT_EQ(decodeDpiIndex(72, 1), 62);
    EXPECT_EQ(decodeDpiIndex(72, 0), 31);
    EXPECT_EQ(decodeDpiIndex(140, 1), 92);
    EXPECT_EQ(decodeDpiIndex(5, 0), std::nullopt);
    EXPECT_EQ(decodeDpiIndex(0, 0), std::nullopt);
    for (int index = 1; index <= 92; ++index) {
        const auto bytes = encodeDpiIndex(index);
        EXPECT_EQ(decodeDpiIndex(bytes[0], bytes[1]), index);
    }
}

TEST(ProtocolCodec, LightingLevelsAndModes) {
    struct Case {
        int mode;
        int32_t level;
        std::array<uint8_t, 3> effectLevelVariant;
    };
    const Case cases[] = {
        {0, 12, {1, 9, 4}}, {0, 3, {1, 3, 4}},  {1, 9, {1, 9, 8}}, {2, 5, {1, 0, 2}},
        {3, 8, {2, 8, 0}},  {4, -1, {6, 9, 0}}, {5, 9, {7, 8, 0}}, {6, 20, {1, 8, 16}},
        {7, 5, {0, 0, 0}},  {8, 5, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        ProfileRecord r;
        r.LedMode1 = c.mode;
        for (auto& state : r.LEDSTATE_INFO) {
            state.Level = c.level;
        }
        const auto bytes = encodeLighting(r);
        EXPECT_EQ((std::array<uint8_t, 3>{bytes.main[3], bytes.main[4], bytes.main[5]}),
                  c.effectLevelVariant)
            << c.mode << "/" << c.level;
    }
    const std::tuple<int, int, int> decode[] = {
        {1, 4, 0}, {1, 8, 1},  {1, 2, 2}, {2, 0, 3}, {2, 5, 0}, {6, 9, 4},
        {7, 1, 5}, {1, 16, 6}, {0, 3, 7}, {3, 0, 0}, {1, 5, 0},
    };
    for (const auto& [effect, variant, mode] : decode) {
        EXPECT_EQ(decodeLightingMode(static_cast<uint8_t>(effect), static_cast<uint8_t>(variant)),
                  mode)
            << effect << "/" << variant;
    }
}

class Buttons : public Protocol {
  protected:
    Buttons() : m_library(m_dir.path()) { std::filesystem::create_directories(m_library.folder()); }
    std::string send(const ButtonAssignment& button, int profile = 0, int index = 0) {
        m_set.profiles[profile].buttons[index] = button;
        m_access.log.clear();
        writeButton(m_link, m_set, profile, index, m_library);
        return m_access.log.empty() ? "nothing" : m_access.log[0];
    }
    static ButtonAssignment function(int code, std::initializer_list<uint8_t> keyData = {},
                                     int loop = 1, int keyNumber = 0) {
        ButtonAssignment b;
        b.ButtonFunc = static_cast<uint8_t>(code);
        std::copy(keyData.begin(), keyData.end(), b.KeyData.begin());
        b.LoopNumber = static_cast<uint8_t>(loop);
        b.KeyNumber = static_cast<uint8_t>(keyNumber);
        return b;
    }
    test::TempDir m_dir;
    MacroLibrary m_library;
};

TEST_F(Buttons, AddressesAndEncodings) {
    EXPECT_EQ(MemoryMap::button(0, 7), 0x00DA);
    EXPECT_EQ(MemoryMap::button(0, 8), 0x00DE);
    EXPECT_EQ(MemoryMap::button(4, 0), 0x0352);
    struct Case {
        const char* name;
        ButtonAssignment button;
        std::string bytes;
    };
    const Case cases[] = {
        {"Left", function(1), "81"},
        {"DpiUp", function(48), "8A"},
        {"CtrlX", function(17), "8F 01 1B"},
        {"WinD", function(29), "8F 08 07"},
        {"HostMail", function(38), "8E 01 FF 26"},
        {"Mute", function(45), "8E 01 E2"},
        {"MediaPlayer", function(46), "8E 01 83 01"},
        {"NoFunction", function(16), ""},
        {"Unassigned", function(8), ""},
        {"SingleKey", function(6, {0x04}), "90 00 04"},
        {"CtrlShiftA",
         function(7, {0xE0, 5, 0x80, 0xE1, 5, 0x80, 4, 5, 0x80, 4, 5, 0, 0xE1, 5, 0, 0xE0, 5, 0}, 1,
                  6),
         "8F 03 04"},
        {"RightCtrlIsAKey", function(7, {0xE4, 5, 0x80, 6, 5, 0x80, 6, 5, 0, 0xE4, 5, 0}, 1, 4),
         "8F 00 E4"},
        {"FireF1", function(12, {0xF1}, 5, 35), "99 82 05 03"},
        {"FireKeyCode", function(12, {0x04}, 2, 10), "99 04 02 01"},
        {"FireWithoutTarget", function(12, {}, 5, 35), "99 81 03"},
        {"ScrollFunction54", function(54), "9B 04"},
    };
    for (const auto& c : cases) {
        const std::string expected =
            std::string("set 16 02 F3 82 00 04") + (c.bytes.empty() ? "" : " 00 00 00 " + c.bytes);
        EXPECT_EQ(send(c.button), expected) << c.name;
    }
}

// A macro button plays its macro by the slot the library holds it in; one whose macro is in no
// slot is written as no function, so that the mouse drops whatever slot it pointed at.
TEST_F(Buttons, MacroButtonsNeedTheirMacroInTheLibrary) {
    const auto write = [&](const std::string& name, int loopType, int loopTime) {
        MacroDefinition macro;
        macro.name = name;
        macro.loopType = loopType;
        macro.loopTime = loopTime;
        ASSERT_EQ(m_library.writeMacro(macro), MacroLibrary::Result::Done);
    };
    ASSERT_TRUE(m_library.rewrite({"a", "b", "c", "Spray", "Once", "Zero"}));
    write("Spray", 1, 300);
    write("Once", 2, 5);
    write("Zero", 0, 0);
    ButtonAssignment macro = function(100);
    macro.MacroName = "Spray";
    EXPECT_EQ(send(macro), "set 16 02 F3 82 00 04 00 00 00 91 83 2C 01");
    macro.MacroName = "Once";
    EXPECT_EQ(send(macro), "set 16 02 F3 82 00 04 00 00 00 91 04 01");
    macro.MacroName = "Zero";
    EXPECT_EQ(send(macro), "set 16 02 F3 82 00 04 00 00 00 91 05 01");
    for (const char* gone : {"Missing", "", "../a"}) {
        macro.MacroName = gone;
        EXPECT_EQ(send(macro), "set 16 02 F3 82 00 04") << gone;
    }
}

TEST(ProtocolCodec, ButtonDecoding) {
    struct Case {
        const char* name;
        std::array<uint8_t, 4> bytes;
        int function;
        std::vector<uint8_t> keyData;
        int loop;
        int keyNumber;
    };
    const Case cases[] = {
        {"CtrlX", {0x8F, 0x01, 0x1B, 0}, 17, {}, 9, 9},
        {"HostByCode", {0x8E, 0x01, 0xFF, 0x23}, 35, {}, 9, 9},
        {"MediaByUsage", {0x8E, 0x01, 0x83, 0x01}, 46, {}, 9, 9},
        {"UnknownUsageKeeps", {0x8E, 0x01, 0x77, 0}, 99, {}, 9, 9},
        {"Combination",
         {0x8F, 0x03, 0x04, 0},
         7,
         {0xE1, 5, 0x80, 0xE0, 5, 0x80, 0x04, 5, 0x80, 0x04, 5, 0, 0xE0, 5, 0, 0xE1, 5, 0},
         9,
         6},
        {"AllModifiers",
         {0x8F, 0x0F, 0x05, 0},
         7,
         {0xE3, 5, 0x80, 0xE2, 5, 0x80, 0xE1, 5, 0x80, 0xE0, 5, 0x80, 0x05, 5, 0x80,
          0x05, 5, 0,    0xE0, 5, 0,    0xE1, 5, 0,    0xE2, 5, 0,    0xE3, 5, 0},
         9,
         10},
        {"SingleKey", {0x90, 0, 0x2C, 0}, 6, {0x2C}, 9, 9},
        {"FireF2", {0x99, 0x84, 4, 2}, 12, {0xF2}, 4, 20},
        {"OldFireKey", {0x92, 1, 2, 3}, 12, {0xF0}, 3, 10},
        {"Macro", {0x91, 0x83, 0x2C, 0x01}, 100, {}, 9, 9},
        {"FailedRead", {0, 0, 0, 0}, 16, {}, 9, 9},
        {"UnknownKeeps", {0xAA, 0, 0, 0}, 99, {}, 9, 9},
    };
    for (const auto& c : cases) {
        ButtonAssignment b;
        b.ButtonFunc = 99;
        b.LoopNumber = 9;
        b.KeyNumber = 9;
        b.MacroName = "kept";
        decodeButton(c.bytes, b);
        EXPECT_EQ(b.ButtonFunc, c.function) << c.name;
        KeyDataBlock expected{};
        std::copy(c.keyData.begin(), c.keyData.end(), expected.begin());
        EXPECT_EQ(b.KeyData, expected) << c.name;
        EXPECT_EQ(b.LoopNumber, c.loop) << c.name;
        EXPECT_EQ(b.KeyNumber, c.keyNumber) << c.name;
        EXPECT_EQ(b.MacroName, "kept") << c.name;
    }

    // No function is what a macro button whose macro is gone was written as: read back, it
    // stays the macro button the profile names. Any other code replaces the macro.
    const std::pair<std::array<uint8_t, 4>, int> macroCases[] = {
        {{0, 0, 0, 0}, 100}, {{0x81, 0, 0, 0}, 1}, {{0x91, 0x02, 1, 0}, 100}};
    for (const auto& [bytes, function] : macroCases) {
        ButtonAssignment b;
        b.ButtonFunc = 100;
        b.MacroName = "Gone";
        decodeButton(bytes, b);
        EXPECT_EQ(b.ButtonFunc, function) << int(bytes[0]);
        EXPECT_EQ(b.MacroName, "Gone");
    }
}

TEST(ProtocolCodec, InputReports) {
    using Kind = InputEvent::Kind;
    const std::pair<std::vector<uint8_t>, InputEvent> cases[] = {
        {{0x08, 0x02, 0x03}, {Kind::DpiStage, 3}},
        {{0x08, 0x01, 0x04}, {Kind::Profile, 4}},
        {{0x08, 0x06, 0x08}, {Kind::PollingRate, 8}},
        {{0x08, 0x09, 0x00, 0x07, 0x00, 0x00}, {Kind::LightingMode, 5}},
        {{0x08, 0x09, 0x00, 0x01, 0x00, 0x10}, {Kind::LightingMode, 6}},
        {{0x08, 0x09, 0x00}, {}},
        {{0x05, 0xFF, 0x1F}, {Kind::HostFunction, 31}},
        {{0x08, 0xFF, 0x22}, {Kind::HostFunction, 34}},
        {{0x08, 0x03, 0x01}, {}},
        {{0x01, 0x02, 0x03}, {}},
        {{0x05, 0xFF}, {}},
        {{}, {}},
    };
    for (const auto& [bytes, event] : cases) {
        EXPECT_EQ(decodeInputReport(bytes), event) << formatReportBytes(bytes);
    }
}

TEST(ProtocolCodec, DeviceIdOfTheNewestConfigurationCollection) {
    const std::vector<DeviceState> list = {
        {1, 0x10005, 0, 0xFFA0}, {1, 6, 0, 0x000C}, {1, 0x7, 0, 0x1FFA0}, {1, 8, 0, 0x000C}};
    EXPECT_EQ(findDeviceId(list), 7);
    EXPECT_EQ(findDeviceId(std::span(list).first(2)), 5);
    EXPECT_EQ(findDeviceId(std::span(list).subspan(1, 1)), 0);
    EXPECT_EQ(findDeviceId({}), 0);
}

TEST(ProtocolCodec, SlotEventCount) {
    const auto slot = [](std::initializer_list<uint8_t> bytes) {
        std::vector<uint8_t> s(bytes);
        s.resize(200);
        return s;
    };
    EXPECT_EQ(countSlotEvents(slot({0x84, 4, 0, 0x04, 4, 0})), 2);
    EXPECT_EQ(countSlotEvents(slot({1, 1, 1, 2, 2, 2, 3, 3, 3, 0xFF, 0xFF, 0, 5, 5, 5})), 3);
    EXPECT_EQ(countSlotEvents(slot({0xFF, 0xFF, 0xFF, 1, 1, 1})), 0);
    EXPECT_EQ(countSlotEvents(slot({0xFF, 0xFF, 0x01, 0, 0, 0})), 1);
    EXPECT_EQ(countSlotEvents(std::vector<uint8_t>(200, 0x11)), 63) << "at most 63";
}

TEST_F(Protocol, FailedReadsDecodeAsZeros) {
    m_set.profiles[2].DPIStageValue[0] = DpiStage{1, 33, 44, 1};
    m_set.profiles[2].LedColor[7] = 0x123456;
    // Each read on its own: after a failure the link sends nothing until it is cleared.
    const auto failing = [&](auto read) {
        m_link.clearFailure();
        read();
        EXPECT_TRUE(m_link.failed());
    };
    failing([&] { readActiveProfile(m_link, m_set); });
    failing([&] { readPollingRates(m_link, m_set); });
    failing([&] { readDpi(m_link, m_set); });
    failing([&] { readLighting(m_link, m_set); });
    failing([&] { readButton(m_link, m_set, 2, 4); });
    EXPECT_EQ(m_set.GroupID, 0);
    const auto& r = m_set.profiles[2];
    EXPECT_EQ(r.PollingRate, 0);
    EXPECT_EQ(r.DPI, 0);
    EXPECT_EQ(r.DPIStageValue[0], (DpiStage{0, 33, 44, 1})) << "flag 0, X and Y unchanged";
    EXPECT_EQ(r.LedMode1, 7);
    EXPECT_EQ(r.LedColor[7], 0);
    EXPECT_EQ(r.FlashState1, 0);
    EXPECT_EQ(r.LedState1, 0);
    EXPECT_EQ(r.buttons[4].ButtonFunc, 16);
    EXPECT_EQ(m_access.log[0], "set 16 02 F2 2C 00 01");
    EXPECT_EQ(m_access.log[1], "get 16 02 F2");
    EXPECT_EQ(m_access.log[2], "set 16 02 F2 32 00 05") << "a failed read stops the sequence";
    EXPECT_EQ(m_access.log[4], "set 64 03 F2 42 00 20");
    EXPECT_EQ(m_access.log[5], "get 64 03 F2");
    EXPECT_EQ(m_access.log[6], "set 16 02 F2 49 04 07");
    EXPECT_EQ(m_access.log.back(), "get 16 02 F2");
}

} // namespace
} // namespace oblen
