#include "DeviceConnection.h"
#include "AgentMessage.h"
#include "FactoryTables.h"
#include "IniDocument.h"
#include "MacroFile.h"
#include "MemoryMap.h"
#include "ProfileFile.h"
#include "RecordingAccess.h"
#include "SharedFlags.h"
#include "TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using Lines = std::vector<std::string>;

struct RecordingProgress final : ProgressSink {
    void show() override {
        events.push_back(-1);
        if (whileShowing) {
            whileShowing();
        }
    }
    void setPosition(int position) override { events.push_back(position); }
    void close() override { events.push_back(-2); }
    std::vector<int> events;
    // What the event loop delivers while the window comes up.
    std::function<void()> whileShowing;
};

class Connection : public ::testing::Test {
  protected:
    Connection()
        : m_access(&m_model),
          m_connection(m_access, m_dir.path(), hooks(), m_progress, [this](auto d) { m_pauses.push_back(d.count()); }) {
        std::filesystem::create_directories(m_dir / "MacroDB");
        m_model.resetToFactory();
    }
    ConnectionHooks hooks() {
        return {[this](int64_t kind, int64_t value) { m_posts.push_back("5397 " + std::to_string(kind) + " " + std::to_string(value)); },
                [this] { m_posts.push_back("1245"); },
                [](ProfileSet& set) { set.profiles[set.GroupID].MouseSensitivity = 17; },
                [this](const ProfileSet& set) { m_posts.push_back("pointer " + std::to_string(set.profiles[set.GroupID].DoubleClickSpeed)); },
                [this](int code) { m_posts.push_back("host " + std::to_string(code)); }};
    }
    void arrive(int id, int page) { m_connection.onNotification({1, id, 0, page}); }
    void plugIn(int first) {
        m_connection.open(DeviceConfig{}, [](const DeviceState&) {});
        arrive(first, kVendorUsagePage);
        arrive(first + 1, kConsumerUsagePage);
    }
    bool deviceFlag() { return SharedFlags(m_dir.path()).device(); }

    test::TempDir m_dir;
    MouseModel m_model;
    test::RecordingAccess m_access;
    RecordingProgress m_progress;
    std::vector<long> m_pauses;
    Lines m_posts;
    DeviceConnection m_connection;
};

TEST_F(Connection, TheSecondArrivalReadsEverythingBack) {
    m_model.pressProfile(3);
    SharedFlags(m_dir.path()).setDevice(true); // as an agent that crashed left it
    m_connection.open(DeviceConfig{}, [](const DeviceState&) {});
    EXPECT_FALSE(deviceFlag()) << "monitoring alone is no mouse";
    arrive(5, kVendorUsagePage);
    EXPECT_TRUE(m_access.log.empty()) << "one collection: nothing yet";
    EXPECT_FALSE(deviceFlag());
    arrive(6, kConsumerUsagePage);
    EXPECT_EQ(m_access.log.front(), "set 16 02 F5");
    EXPECT_EQ(m_access.log.back(), "set 16 02 F5 01");
    EXPECT_EQ(m_access.ids.front(), 5) << "reports go to the configuration collection";
    EXPECT_EQ(m_posts, (Lines{"5397 0 0", "1245"}));
    EXPECT_TRUE(deviceFlag());
    EXPECT_EQ(m_pauses, (std::vector<long>{100, 100}));
    ProfileSet files;
    ProfileFile::load(files, m_dir.path());
    EXPECT_EQ(files.GroupID, 3);
    EXPECT_EQ(files.profiles[0].MouseSensitivity, 17)
        << "the desktop's speed goes to the profile active before the read-back";
    EXPECT_EQ(files.profiles[2].LedColor[3], profileColours[2]);
    // 4 requests for 20 macro slots, 45 buttons, 1+5+2+5 setting reads: each a set and a get.
    EXPECT_EQ(m_access.log.size(), 2u + 2u * (80 + 45 + 13));
    m_connection.close();
    EXPECT_FALSE(deviceFlag()) << "the agent ended";
}

// The mouse goes away in the middle of the read-back: what was read is incomplete, so the
// files keep the user's settings instead of zeros.
TEST_F(Connection, AReadBackThatBreaksOffLeavesTheFiles) {
    ProfileSet set;
    ProfileFile::load(set, m_dir.path());
    set.profiles[1].LedColor[0] = 0xABCDEF;
    set.profiles[3].buttons[2].ButtonFunc = 17;
    ASSERT_TRUE(ProfileFile::writeAll(set, m_dir.path()));
    const std::string before = test::readText(ProfileFile::path(m_dir.path(), 3));
    m_access.deliverable = 40;
    plugIn(1);
    EXPECT_EQ(m_access.log.size(), 40u) << "nothing more after the first failed report";
    EXPECT_EQ(test::readText(ProfileFile::path(m_dir.path(), 3)), before);
    EXPECT_EQ(m_posts, (Lines{"1245"})) << "no read-back to reload";
    EXPECT_EQ(m_connection.profiles().profiles[1].LedColor[0], 0xABCDEF);
}

TEST_F(Connection, UnplugAndReplug) {
    plugIn(1);
    m_posts.clear();
    m_connection.onNotification({0, 1, 0, kVendorUsagePage});
    m_connection.onNotification({0, 2, 0, kConsumerUsagePage});
    EXPECT_EQ(m_posts, (Lines{"1245", "1245"}));
    EXPECT_FALSE(deviceFlag());
    EXPECT_TRUE(m_connection.linkOpen()) << "removals leave the link open";
    m_access.log.clear();
    arrive(3, kVendorUsagePage);
    EXPECT_TRUE(m_access.log.empty());
    arrive(4, kConsumerUsagePage);
    EXPECT_FALSE(m_access.log.empty()) << "the fourth arrival reads everything again";
    EXPECT_EQ(m_access.ids.back(), 3) << "the newest configuration collection";
    EXPECT_TRUE(deviceFlag());
}

TEST_F(Connection, WriteAllSendsTheProfilesOnDisk) {
    plugIn(1);
    ProfileSet set;
    ProfileFile::load(set, m_dir.path());
    set.GroupID = 2;
    set.profiles[2].PollingRate = 8;
    set.profiles[2].DoubleClickSpeed = 9;
    set.profiles[4].buttons[0].ButtonFunc = 17;
    ASSERT_TRUE(ProfileFile::writeAll(set, m_dir.path()));
    m_access.log.clear();
    m_pauses.clear();
    m_posts.clear();
    EXPECT_EQ(m_connection.handleMessage(1246, 0, 0), 0);
    EXPECT_EQ(m_posts, (Lines{"pointer 9"}));
    EXPECT_EQ(m_progress.events, (std::vector<int>{-1, 0, 5, 10, 15, 20, 25, 30, 30, 40, 50, 60, 70, 100, -2}));
    EXPECT_EQ(m_pauses, (std::vector<long>{100, 100, 200}));
    // Batch, 3E, lighting (11), rates (2), lines, DPI (5 + 2 applies), stages (25), apply, profile
    // (2), 45 buttons, 4 applies, batch.
    EXPECT_EQ(m_access.log.size(), 1u + 1 + 11 + 2 + 1 + 7 + 25 + 1 + 2 + 45 + 4 + 1);
    EXPECT_EQ(m_access.log[0], "set 16 02 F5");
    EXPECT_EQ(m_access.log[1], "set 16 02 F3 3E 00 02");
    EXPECT_EQ(m_access.log.back(), "set 16 02 F5 01");
    EXPECT_EQ(m_model.activeProfile(), 2);
    EXPECT_EQ(m_model.memory()[MemoryMap::kPollingRates + 4], 8);
    EXPECT_EQ(m_model.memory()[MemoryMap::button(4, 0)], 0x8F);
}

// The mouse goes away during a full write: the write ends at the first report it did not
// get, the progress window closes without reaching 100, and the answer says so.
TEST_F(Connection, AFullWriteThatBreaksOffEndsThere) {
    plugIn(1);
    m_access.log.clear();
    m_access.deliverable = 30; // in the DPI stages
    EXPECT_EQ(m_connection.handleMessage(1246, 0, 0), kAnswerMouseNotWritten);
    EXPECT_EQ(m_access.log.size(), 30u);
    EXPECT_EQ(m_progress.events, (std::vector<int>{-1, 0, 5, 10, 15, 20, -2}));
    m_access.deliverable = SIZE_MAX;
    m_access.log.clear();
    EXPECT_EQ(m_connection.handleMessage(1251, 0, 0), kAnswerDone)
        << "the next request starts afresh";
}

// The progress window runs the event loop until it is on screen. A second request that
// comes then would write over the first and tear down its window; an unplug and replug would
// read the mouse back into the profiles half way into the write.
TEST_F(Connection, WhatArrivesWhileTheProgressWindowComesUpWaitsForTheFullWrite) {
    plugIn(1);
    m_access.log.clear();
    m_posts.clear();
    std::vector<int64_t> nestedAnswers;
    m_progress.whileShowing = [&] {
        m_progress.whileShowing = nullptr;
        nestedAnswers.push_back(m_connection.handleMessage(1246, 0, 0));
        nestedAnswers.push_back(m_connection.handleMessage(1251, 0, 0));
        m_connection.onNotification({0, 1, 0, kVendorUsagePage});
        m_connection.onNotification({0, 2, 0, kConsumerUsagePage});
        arrive(3, kVendorUsagePage);
        arrive(4, kConsumerUsagePage);
    };
    EXPECT_EQ(m_connection.handleMessage(1246, 0, 0), kAnswerDone);
    EXPECT_EQ(nestedAnswers, (std::vector<int64_t>{kAnswerMouseNotWritten, kAnswerMouseNotWritten}));
    EXPECT_EQ(m_progress.events, (std::vector<int>{-1, 0, 5, 10, 15, 20, 25, 30, 30, 40, 50, 60, 70, 100, -2}))
        << "one window, one write";
    const std::size_t fullWrite = 1u + 1 + 11 + 2 + 1 + 7 + 25 + 1 + 2 + 45 + 4 + 1;
    ASSERT_GT(m_access.log.size(), fullWrite);
    EXPECT_EQ(m_access.ids.at(fullWrite - 1), 1) << "the write went to the mouse it began with";
    EXPECT_EQ(m_access.ids.back(), 3) << "the replugged mouse is read back after it";
    EXPECT_EQ(m_posts, (Lines{"pointer 5", "1245", "1245", "5397 0 0", "1245"}));
    EXPECT_TRUE(deviceFlag());
}

TEST_F(Connection, NoMouseNothingWrittenAndTheAnswerSaysSo) {
    m_connection.open(DeviceConfig{}, [](const DeviceState&) {});
    const std::pair<uint32_t, std::pair<int64_t, int64_t>> requests[] = {
        {1246, {0, 0}}, {1250, {0, 0}}, {1251, {0, 0}},
        {1247, {0, 0}}, {5398, {0, 0}}, {5396, {0, 0}}};
    for (const auto& [message, params] : requests) {
        EXPECT_EQ(m_connection.handleMessage(message, params.first, params.second),
                  kAnswerMouseNotWritten)
            << message;
    }
    EXPECT_TRUE(m_access.log.empty());
    EXPECT_TRUE(m_progress.events.empty()) << "no progress window for a write that cannot be";
    EXPECT_EQ(m_posts, (Lines{"pointer 5", "pointer 5"}))
        << "pointer settings still follow the files";

    // Plugged in, then both collections removed: the same.
    arrive(1, kVendorUsagePage);
    arrive(2, kConsumerUsagePage);
    m_connection.onNotification({0, 1, 0, kVendorUsagePage});
    m_connection.onNotification({0, 2, 0, kConsumerUsagePage});
    m_access.log.clear();
    for (const auto& [message, params] : requests) {
        EXPECT_EQ(m_connection.handleMessage(message, params.first, params.second),
                  kAnswerMouseNotWritten)
            << message;
    }
    EXPECT_TRUE(m_access.log.empty());
}

TEST_F(Connection, SmallWritesWithTheLinkClosed) {
    arrive(1, kVendorUsagePage); // one collection: the link is not open yet
    EXPECT_EQ(m_connection.handleMessage(1251, 0, 0), kAnswerMouseNotWritten);
    m_connection.handleMessage(1247, 0, 0);
    m_connection.handleMessage(5398, 0, 0);
    m_connection.handleMessage(5396, 0, 0);
    EXPECT_TRUE(m_access.log.empty());
    EXPECT_EQ(m_connection.handleMessage(1250, 0, 0), kAnswerMouseNotWritten)
        << "the profile was not written";
    EXPECT_EQ(m_access.log, (Lines{"set 16 02 F1 02 04", "set 16 02 F1 02 02", "set 16 02 F1 02 08"}));
}

TEST_F(Connection, SmallWritesWithTheLinkOpen) {
    plugIn(1);
    m_access.log.clear();
    EXPECT_EQ(m_connection.handleMessage(1251, 0, 0), kAnswerDone);
    EXPECT_EQ(m_access.log.size(), 12u);
    EXPECT_EQ(m_access.log.back(), "set 16 02 F1 02 04");
    m_access.log.clear();
    m_connection.handleMessage(1250, 0, 0);
    EXPECT_EQ(m_access.log.size(), 5u);
    m_access.log.clear();
    m_connection.handleMessage(5398, 1, 8);
    EXPECT_EQ(m_access.log, (Lines{"set 16 02 F3 9E 01 04 00 00 00 8C"}));
    m_access.log.clear();
    EXPECT_EQ(m_connection.handleMessage(5398, 5, 0), kAnswerMouseNotWritten);
    EXPECT_EQ(m_connection.handleMessage(5398, 0, 9), kAnswerMouseNotWritten);
    EXPECT_TRUE(m_access.log.empty()) << "no profile 5 or button 9";
}

TEST_F(Connection, MacroSlotUploadAndClear) {
    plugIn(1);
    MacroLibrary library(m_dir.path());
    MacroDefinition macro;
    macro.name = "Two";
    macro.setStep(0, MacroEvent::keyPress(4));
    macro.setStep(1, MacroEvent::keyRelease(4));
    macro.count = 2;
    ASSERT_EQ(library.writeMacro(macro), MacroLibrary::Result::Done);
    ASSERT_TRUE(library.rewrite({"Two"}));
    m_access.log.clear();
    m_connection.handleMessage(5396, 0, 0);
    EXPECT_EQ(m_access.log, (Lines{"set 16 02 F5", "set 1024 04 F3 78 04 C8 00 00 00 84 04 00 04 04", "set 16 02 F5 01"}));
    m_access.log.clear();
    m_connection.handleMessage(5396, 0, 1);
    EXPECT_EQ(m_access.log[1], "set 1024 04 F3 78 04 C8");
    m_access.log.clear();
    EXPECT_EQ(m_connection.handleMessage(5396, 20, 0), kAnswerMouseNotWritten);
    EXPECT_EQ(m_connection.handleMessage(5396, -1, 0), kAnswerMouseNotWritten);
    EXPECT_TRUE(m_access.log.empty());
}

// A button whose macro is in no slot of the library is written as no function by the full
// write and the single-button write, whatever slot the mouse pointed at; the profile file
// keeps naming the macro, also after a read-back.
TEST_F(Connection, AButtonWhoseMacroIsGoneIsWrittenAsNoFunction) {
    plugIn(1);
    MacroLibrary library(m_dir.path());
    MacroDefinition macro;
    macro.name = "Kept";
    ASSERT_EQ(library.writeMacro(macro), MacroLibrary::Result::Done);
    ASSERT_TRUE(library.rewrite({"Kept"}));
    ProfileSet set;
    ProfileFile::load(set, m_dir.path());
    set.profiles[0].buttons[3].ButtonFunc = 100;
    set.profiles[0].buttons[3].MacroName = "Kept";
    set.profiles[1].buttons[2].ButtonFunc = 100;
    set.profiles[1].buttons[2].MacroName = "Gone";
    ASSERT_TRUE(ProfileFile::writeAll(set, m_dir.path()));
    const auto buttonBytes = [&](int k, int b) {
        const auto bytes = m_model.memory(MemoryMap::button(k, b), 4);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    const auto pointAtSlot0 = [&] {
        const uint8_t stale[] = {0x91, 0x00, 0x01, 0x00};
        std::copy(std::begin(stale), std::end(stale),
                  m_model.memory(MemoryMap::button(1, 2), 4).begin());
    };

    pointAtSlot0();
    EXPECT_EQ(m_connection.handleMessage(kMsgWriteAll, 0, 0), kAnswerDone);
    EXPECT_EQ(buttonBytes(1, 2), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(buttonBytes(0, 3), (std::vector<uint8_t>{0x91, 0x00, 0x01, 0x00}));

    pointAtSlot0();
    m_access.log.clear();
    EXPECT_EQ(m_connection.handleMessage(kMsgWriteButton, 1, 2), kAnswerDone);
    EXPECT_EQ(m_access.log, (Lines{"set 16 02 F3 4A 01 04"})) << "0x014A, four zero bytes";
    EXPECT_EQ(buttonBytes(1, 2), (std::vector<uint8_t>{0, 0, 0, 0}));

    m_connection.onNotification({0, 1, 0, kVendorUsagePage});
    m_connection.onNotification({0, 2, 0, kConsumerUsagePage});
    arrive(3, kVendorUsagePage);
    arrive(4, kConsumerUsagePage);
    ProfileSet files;
    ProfileFile::load(files, m_dir.path());
    EXPECT_EQ(files.profiles[1].buttons[2].ButtonFunc, 100) << "the read-back keeps the macro";
    EXPECT_EQ(files.profiles[1].buttons[2].MacroName, "Gone");
}

TEST_F(Connection, InputReportsArePostedOrPerformed) {
    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {{0x08, 0x02, 0x03}, "5397 8 3"},
        {{0x08, 0x01, 0x04}, "5397 9 4"},
        {{0x08, 0x06, 0x02}, "5397 10 2"},
        {{0x08, 0x09, 0x00, 0x07, 0x00, 0x00}, "5397 11 5"},
        {{0x05, 0xFF, 0x1F}, "host 31"},
        {{0x05, 0xFF, 0x11}, "host 17"},
    };
    for (const auto& [report, post] : cases) {
        m_posts.clear();
        m_connection.onInput(1, report);
        EXPECT_EQ(m_posts, (Lines{post}));
    }
    m_posts.clear();
    for (const std::vector<uint8_t>& ignored : {std::vector<uint8_t>{0x05, 0xFF, 0x27}, {0x05, 0xFF, 0x10}, {0x01, 0x02, 0x03}}) {
        m_connection.onInput(1, ignored);
    }
    EXPECT_TRUE(m_posts.empty());
}

} // namespace
} // namespace oblen
