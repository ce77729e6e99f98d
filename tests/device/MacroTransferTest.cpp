#include "device/MacroTransfer.h"
#include "device/DeviceProtocol.h"
#include "device/MemoryMap.h"
#include "settings/MacroFile.h"
#include "settings/ini/IniDocument.h"
#include "tests/device/RecordingAccess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

class Transfer : public ::testing::Test {
  protected:
    Transfer()
        : m_access(&m_model), m_link(
                                  m_access, [] { return uint16_t{1}; }, [](auto) {}),
          m_library(m_dir.path()) {
        std::filesystem::create_directories(m_library.folder());
    }
    void addMacro(const std::string& name, std::vector<MacroEvent> steps,
                  std::optional<int> count = std::nullopt) {
        MacroDefinition macro;
        macro.name = name;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            macro.setStep(static_cast<int>(i), steps[i]);
        }
        macro.count = count.value_or(static_cast<int>(steps.size()));
        ASSERT_EQ(m_library.writeMacro(macro), MacroLibrary::Result::Done);
        ASSERT_TRUE(m_library.add(name));
    }

    test::TempDir m_dir;
    MouseModel m_model;
    test::RecordingAccess m_access;
    DeviceLink m_link;
    MacroLibrary m_library;
};

TEST_F(Transfer, UploadSendsCountStepsZeroFilled) {
    addMacro("Two", {MacroEvent::keyPress(4), MacroEvent::keyRelease(4)});
    EXPECT_EQ(MacroTransfer::writeMacroSlot(m_link, m_library, 0), MacroTransfer::Result::Sent);
    ASSERT_EQ(m_access.log.size(), 1u);
    EXPECT_EQ(m_access.log[0], "set 1024 04 F3 78 04 C8 00 00 00 84 04 00 04 04");
    const auto slot = m_model.memory(MemoryMap::macroSlot(0), 200);
    EXPECT_EQ(std::count(slot.begin() + 6, slot.end(), 0), 194);

    // Count limits what is sent, even when the block holds more.
    addMacro("Short", {MacroEvent::keyPress(5), MacroEvent::keyRelease(5)}, 1);
    MacroTransfer::writeMacroSlot(m_link, m_library, 1);
    EXPECT_EQ(m_access.log[1], "set 1024 04 F3 40 05 C8 00 00 00 84 05");
}

TEST_F(Transfer, OutOfRangeSlotsAndCountsNeverReachTheMouse) {
    addMacro("Huge", {MacroEvent::keyPress(4)}, 64);
    addMacro("Negative", {MacroEvent::keyPress(4)}, -3);
    EXPECT_EQ(MacroTransfer::writeMacroSlot(m_link, m_library, 0),
              MacroTransfer::Result::CountOutOfRange);
    EXPECT_EQ(MacroTransfer::writeMacroSlot(m_link, m_library, 1),
              MacroTransfer::Result::CountOutOfRange);
    for (const int slot : {-1, 20, 1000}) {
        EXPECT_EQ(MacroTransfer::writeMacroSlot(m_link, m_library, slot),
                  MacroTransfer::Result::SlotOutOfRange);
        EXPECT_EQ(MacroTransfer::clearMacroSlot(m_link, slot),
                  MacroTransfer::Result::SlotOutOfRange);
        EXPECT_EQ(MacroTransfer::readMacroSlot(m_link, m_library, slot),
                  MacroTransfer::Result::SlotOutOfRange);
    }
    EXPECT_TRUE(m_access.log.empty());
}

TEST_F(Transfer, EmptyNameUploadsAnEmptySlotAndClearZeroes) {
    std::fill_n(m_model.memory(MemoryMap::macroSlot(19), 200).begin(), 200, 0x11);
    MacroTransfer::writeMacroSlot(m_link, m_library, 19);
    EXPECT_EQ(m_access.log[0], "set 1024 04 F3 50 13 C8");
    std::fill_n(m_model.memory(MemoryMap::macroSlot(5), 200).begin(), 200, 0x11);
    MacroTransfer::clearMacroSlot(m_link, 5);
    const auto slot = m_model.memory(MemoryMap::macroSlot(5), 200);
    EXPECT_EQ(std::count(slot.begin(), slot.end(), 0), 200);
}

TEST_F(Transfer, ReadBackAsksFourTimesFiftyBytes) {
    const uint8_t events[] = {0x84, 4, 0, 0x06, 5, 0, 0x04, 4, 0, 0xFF, 0xFF, 0, 0x84, 9, 0};
    std::copy(std::begin(events), std::end(events),
              m_model.memory(MemoryMap::macroSlot(19), 200).begin());
    EXPECT_EQ(MacroTransfer::readMacroSlot(m_link, m_library, 19), MacroTransfer::Result::Sent);
    EXPECT_EQ(m_access.log, (std::vector<std::string>{"set 64 03 F2 50 13 32", "get 64 03 F2",
                                                      "set 64 03 F2 82 13 32", "get 64 03 F2",
                                                      "set 64 03 F2 B4 13 32", "get 64 03 F2",
                                                      "set 64 03 F2 E6 13 32", "get 64 03 F2"}));
    EXPECT_EQ(m_library.nameInSlot(19), "NewMacro 19");
    MacroDefinition read;
    MacroFile::read(read, m_library.folder() / "NewMacro 19.QLMACRO");
    EXPECT_EQ(read.count, 3) << "up to the (FF, FF, 0) terminator";
    EXPECT_EQ(read.events[12], 0x84) << "the block keeps all 189 bytes";
    EXPECT_EQ(MemoryMap::macroSlot(1), 0x0540);
}

// The mouse's slot holds only the steps: a read-back rewrites them and keeps the file's repeat
// and delay settings, so that a button still plays the macro as the user set it. A slot
// without a file gets the settings a missing key reads as.
TEST_F(Transfer, ReadBackKeepsTheFilesRepeatAndDelaySettings) {
    MacroDefinition held;
    held.name = "Held";
    held.setStep(0, MacroEvent::keyPress(4));
    held.count = 1;
    held.loopType = 1;
    held.loopTime = 5;
    held.delayType = 0;
    ASSERT_EQ(m_library.writeMacro(held), MacroLibrary::Result::Done);
    ASSERT_TRUE(m_library.add("Held"));
    const uint8_t events[] = {0x84, 5, 0, 0x04, 5, 0};
    std::copy(std::begin(events), std::end(events),
              m_model.memory(MemoryMap::macroSlot(0), 200).begin());
    std::copy(std::begin(events), std::end(events),
              m_model.memory(MemoryMap::macroSlot(1), 200).begin());

    for (const int slot : {0, 1}) {
        ASSERT_EQ(MacroTransfer::readMacroSlot(m_link, m_library, slot),
                  MacroTransfer::Result::Sent);
    }
    struct Case {
        std::string name;
        int32_t count, loopType, loopTime, delayType;
    };
    const Case cases[] = {{"Held", 2, 1, 5, 0}, {"NewMacro 1", 2, 0, 1, 2}};
    for (const Case& c : cases) {
        const auto file = IniDocument::load(m_library.folder() / (c.name + ".QLMACRO"));
        EXPECT_EQ(file.ReadInt("Setting", "Count", -1), c.count) << c.name;
        EXPECT_EQ(file.ReadInt("Setting", "LoopType", -1), c.loopType) << c.name;
        EXPECT_EQ(file.ReadInt("Setting", "LoopTime", -1), c.loopTime) << c.name;
        EXPECT_EQ(file.ReadInt("Setting", "DelayType", -1), c.delayType) << c.name;
    }

    ProfileSet set;
    ButtonAssignment& button = set.profiles[0].buttons[3];
    button.ButtonFunc = 100;
    button.MacroName = "Held";
    m_access.log.clear();
    DeviceProtocol::writeButton(m_link, set, 0, 3, m_library);
    ASSERT_EQ(m_access.log.size(), 1u);
    EXPECT_TRUE(m_access.log[0].ends_with("91 80 05"))
        << "repeat flag and 5 times: " << m_access.log[0];
}

} // namespace
} // namespace oblen
