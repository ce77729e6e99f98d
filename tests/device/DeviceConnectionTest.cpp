#include "device/DeviceConnection.h"
#include "device/MemoryMap.h"
#include "settings/FactoryTables.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"
#include "settings/SharedFlags.h"
#include "settings/UnfinishedWrite.h"
#include "settings/ini/IniDocument.h"
#include "tests/device/RecordingAccess.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using Lines = std::vector<std::string>;

struct RecordingProgress final : ProgressSink {
    void show() override { events.push_back(-1); }
    void setPosition(int position) override { events.push_back(position); }
    void close() override { events.push_back(-2); }
    std::vector<int> events;
};

using Kind = DeviceRequest::Kind;

std::string describe(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::DpiStage:
        return "dpi " + std::to_string(event.value);
    case InputEvent::Kind::Profile:
        return "profile " + std::to_string(event.value);
    case InputEvent::Kind::PollingRate:
        return "rate " + std::to_string(event.value);
    case InputEvent::Kind::LightingMode:
        return "lighting " + std::to_string(event.value);
    default:
        return "?";
    }
}

class Connection : public ::testing::Test {
  protected:
    Connection()
        : m_access(&m_model), m_connection(m_access, m_dir.path(), hooks(), m_progress,
                                           [this](auto d) { m_pauses.push_back(d.count()); }) {
        std::filesystem::create_directories(m_dir / "MacroDB");
        m_model.resetToFactory();
    }
    ConnectionHooks hooks() {
        ConnectionHooks hooks;
        hooks.mouseReported = [this](const InputEvent& event) {
            m_posts.push_back(describe(event));
        };
        hooks.hostAction = [this](int code) { m_posts.push_back("host " + std::to_string(code)); };
        hooks.readBackFinished = [this] { m_posts.push_back("read back"); };
        hooks.unfinishedWriteFinished = [this](RequestOutcome outcome) {
            m_posts.push_back(outcome == RequestOutcome::Done ? "unfinished write done"
                                                              : "unfinished write failed");
        };
        hooks.stateChanged = [this] {
            const MouseState& s = m_connection.state();
            m_posts.push_back(s.connected ? "state " + std::to_string(s.activeProfile) + " " +
                                                std::to_string(s.dpiStage) + " " +
                                                std::to_string(s.pollingRate)
                                          : "state none");
        };
        hooks.takeOverPointerSpeed = [](ProfileSet& set) {
            set.profiles[set.GroupID].MouseSensitivity = 17;
        };
        hooks.applyPointerSettings = [this](const ProfileSet& set) {
            m_posts.push_back("pointer " +
                              std::to_string(set.profiles[set.GroupID].DoubleClickSpeed));
        };
        return hooks;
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

// What the state hook reports for the active profile of a set of files.
std::string stateOf(const ProfileSet& set) {
    const ProfileRecord& active = set.profiles[set.GroupID];
    return "state " + std::to_string(set.GroupID) + " " + std::to_string(active.DPI) + " " +
           std::to_string(active.PollingRate);
}

TEST_F(Connection, TheSecondArrivalReadsEverythingBack) {
    m_model.pressProfile(3);
    SharedFlags(m_dir.path()).setDevice(true); // as an agent that crashed left it
    m_connection.open(DeviceConfig{}, [](const DeviceState&) {});
    EXPECT_FALSE(deviceFlag()) << "monitoring alone is no mouse";
    arrive(5, kVendorUsagePage);
    EXPECT_TRUE(m_access.log.empty()) << "one collection: nothing yet";
    EXPECT_FALSE(deviceFlag());
    EXPECT_TRUE(m_posts.empty());
    arrive(6, kConsumerUsagePage);
    EXPECT_EQ(m_access.log.front(), "set 16 02 F5");
    EXPECT_EQ(m_access.log.back(), "set 16 02 F5 01");
    EXPECT_EQ(m_access.ids.front(), 5) << "reports go to the configuration collection";
    EXPECT_TRUE(deviceFlag());
    EXPECT_EQ(m_pauses, (std::vector<long>{100, 100}));
    ProfileSet files;
    ProfileFile::load(files, m_dir.path());
    EXPECT_EQ(files.GroupID, 3);
    EXPECT_EQ(m_posts, (Lines{"read back", stateOf(files)}));
    EXPECT_EQ(files.profiles[0].MouseSensitivity, 17)
        << "the desktop's speed goes to the profile active before the read-back";
    EXPECT_EQ(files.profiles[2].LedColor[3], profileColours[2]);
    // 4 requests for 20 macro slots, 45 buttons, 1+5+2+5 setting reads: each a set and a get.
    EXPECT_EQ(m_access.log.size(), 2u + 2u * (80 + 45 + 13));
    m_connection.close();
    EXPECT_FALSE(deviceFlag()) << "the agent ended";
    EXPECT_EQ(m_posts.back(), "state none");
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
    EXPECT_EQ(m_posts, (Lines{stateOf(set)})) << "connected, as the files say; no read-back";
    EXPECT_EQ(m_connection.profiles().profiles[1].LedColor[0], 0xABCDEF);
}

TEST_F(Connection, UnplugAndReplug) {
    plugIn(1);
    m_posts.clear();
    m_connection.onNotification({0, 1, 0, kVendorUsagePage});
    m_connection.onNotification({0, 2, 0, kConsumerUsagePage});
    EXPECT_EQ(m_posts, (Lines{"state none"}));
    EXPECT_FALSE(deviceFlag());
    EXPECT_FALSE(m_connection.state().connected);
    EXPECT_TRUE(m_connection.linkOpen()) << "removals leave the link open";
    m_access.log.clear();
    arrive(3, kVendorUsagePage);
    EXPECT_TRUE(m_access.log.empty());
    arrive(4, kConsumerUsagePage);
    EXPECT_FALSE(m_access.log.empty()) << "the fourth arrival reads everything again";
    EXPECT_EQ(m_access.ids.back(), 3) << "the newest configuration collection";
    EXPECT_TRUE(deviceFlag());
    EXPECT_TRUE(m_connection.state().connected);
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
    EXPECT_EQ(m_connection.handle({Kind::WriteAll}), RequestOutcome::Done);
    EXPECT_EQ(m_posts, (Lines{"pointer 9", stateOf(set)})) << "the mouse holds the files' profile";
    EXPECT_EQ(m_progress.events,
              (std::vector<int>{-1, 0, 5, 10, 15, 20, 25, 30, 30, 40, 50, 60, 70, 100, -2}));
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
// get, the progress window closes without reaching 100, and the outcome says so.
TEST_F(Connection, AFullWriteThatBreaksOffEndsThere) {
    plugIn(1);
    m_access.log.clear();
    m_access.deliverable = 30; // in the DPI stages
    EXPECT_EQ(m_connection.handle({Kind::WriteAll}), RequestOutcome::NotWritten);
    EXPECT_EQ(m_access.log.size(), 30u);
    EXPECT_EQ(m_progress.events, (std::vector<int>{-1, 0, 5, 10, 15, 20, -2}));
    m_access.deliverable = SIZE_MAX;
    m_access.log.clear();
    EXPECT_EQ(m_connection.handle({Kind::WriteLighting}), RequestOutcome::Done)
        << "the next request starts afresh";
}

// The mouse went away during a write: at its return the files go into it again, with every
// macro of the library, instead of the half-written mouse being read over them. A write that
// ends well leaves no such mark.
TEST_F(Connection, AWriteThatBrokeOffIsFinishedWhenTheMouseReturns) {
    plugIn(1);
    UnfinishedWrite unfinished(m_dir.path());
    EXPECT_EQ(m_connection.handle({Kind::WriteLighting}), RequestOutcome::Done);
    EXPECT_FALSE(unfinished.marked());
    MacroLibrary library(m_dir.path());
    MacroDefinition macro;
    macro.name = "Two";
    macro.setStep(0, MacroEvent::keyPress(4));
    macro.setStep(1, MacroEvent::keyRelease(4));
    macro.count = 2;
    ASSERT_EQ(library.writeMacro(macro), MacroLibrary::Result::Done);
    ASSERT_TRUE(library.rewrite({"Two"}));
    ProfileSet set;
    ProfileFile::load(set, m_dir.path());
    set.profiles[4].buttons[2].ButtonFunc = 17;
    ASSERT_TRUE(ProfileFile::writeAll(set, m_dir.path()));
    const std::string filesBefore = test::readText(ProfileFile::path(m_dir.path(), 4));

    m_access.deliverable = m_access.log.size() + 60; // in the buttons of profile 1
    EXPECT_EQ(m_connection.handle({Kind::WriteAll}), RequestOutcome::NotWritten);
    EXPECT_TRUE(unfinished.marked());
    EXPECT_EQ(m_connection.handle({Kind::WriteLighting}), RequestOutcome::NotWritten);
    m_connection.onNotification({0, 1, 0, kVendorUsagePage});
    m_connection.onNotification({0, 2, 0, kConsumerUsagePage});
    m_access.deliverable = SIZE_MAX;
    m_access.log.clear();
    m_posts.clear();
    ASSERT_NE(m_model.memory()[MemoryMap::button(4, 2)], 0x8F) << "not written before it broke off";
    arrive(3, kVendorUsagePage);
    arrive(4, kConsumerUsagePage);
    EXPECT_EQ(std::count_if(m_access.log.begin(), m_access.log.end(),
                            [](const std::string& line) { return line.starts_with("get"); }),
              0)
        << "nothing read from the mouse";
    EXPECT_EQ(m_model.memory()[MemoryMap::button(4, 2)], 0x8F) << "the files' button, 17";
    EXPECT_EQ(m_model.memory()[MemoryMap::macroSlot(0)], 0x84) << "the library's macro";
    EXPECT_EQ(test::readText(ProfileFile::path(m_dir.path(), 4)), filesBefore);
    EXPECT_FALSE(unfinished.marked());
    EXPECT_EQ(std::find(m_posts.begin(), m_posts.end(), "read back"), m_posts.end());
    EXPECT_TRUE(deviceFlag());
    EXPECT_NE(std::find(m_posts.begin(), m_posts.end(), "unfinished write done"), m_posts.end())
        << "the agent is told, to tell the user";

    m_connection.onNotification({0, 3, 0, kVendorUsagePage});
    m_connection.onNotification({0, 4, 0, kConsumerUsagePage});
    m_access.log.clear();
    arrive(5, kVendorUsagePage);
    arrive(6, kConsumerUsagePage);
    EXPECT_EQ(m_access.log.back(), "set 16 02 F5 01");
    EXPECT_NE(std::find(m_posts.begin(), m_posts.end(), "read back"), m_posts.end())
        << "the next time it is read back as always";
}

const DeviceRequest kEveryRequest[] = {{Kind::WriteAll},
                                       {Kind::ActivateProfile, 0},
                                       {Kind::WriteLighting},
                                       {Kind::WritePollingRates},
                                       {Kind::WriteButton, 0, 0},
                                       {Kind::UploadMacro, 0, 0, 0},
                                       {Kind::ClearMacroSlot, 0, 0, 0}};

TEST_F(Connection, NoMouseNothingWrittenAndTheOutcomeSaysSo) {
    m_connection.open(DeviceConfig{}, [](const DeviceState&) {});
    for (const DeviceRequest& request : kEveryRequest) {
        EXPECT_EQ(m_connection.handle(request), RequestOutcome::NoMouse)
            << static_cast<int>(request.kind);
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
    for (const DeviceRequest& request : kEveryRequest) {
        EXPECT_EQ(m_connection.handle(request), RequestOutcome::NoMouse)
            << static_cast<int>(request.kind);
    }
    EXPECT_TRUE(m_access.log.empty());
}

// A profile file that cannot be read would go into the mouse as defaults (lights off, every
// button at its factory function): every request that reads the profiles refuses instead and
// names the file; the macro transfers, which do not read them, go on.
TEST_F(Connection, AnUnreadableProfileFileStopsTheWritesThatReadIt) {
    plugIn(1);
    const std::filesystem::path file = ProfileFile::path(m_dir.path(), 2);
    test::writeText(file, std::string(4096, '\x9C'));
    UnfinishedWrite unfinished(m_dir.path());
    m_access.log.clear();
    m_posts.clear();
    for (const DeviceRequest& request : kEveryRequest) {
        const bool readsProfiles =
            request.kind != Kind::UploadMacro && request.kind != Kind::ClearMacroSlot;
        const RequestOutcome outcome = m_connection.handle(request);
        EXPECT_EQ(outcome == RequestOutcome::FilesUnreadable, readsProfiles)
            << static_cast<int>(request.kind);
    }
    EXPECT_EQ(m_connection.unreadableFiles(),
              "cannot read " + file.string() + ": not a profile file (no [GROUP2] section)");
    EXPECT_TRUE(m_posts.empty()) << "no pointer setting changed";
    const Lines sent = m_access.log;
    m_access.log.clear();
    m_connection.handle({Kind::UploadMacro, 0, 0, 0});
    m_connection.handle({Kind::ClearMacroSlot, 0, 0, 0});
    EXPECT_EQ(sent, m_access.log) << "the macro transfers' reports and nothing else";
    EXPECT_FALSE(unfinished.marked());
    EXPECT_EQ(test::readText(file), std::string(4096, '\x9C'));

    // A write that broke off is not finished with defaults either: the mark stays.
    unfinished.mark();
    m_connection.onNotification({0, 1, 0, kVendorUsagePage});
    m_connection.onNotification({0, 2, 0, kConsumerUsagePage});
    m_access.log.clear();
    arrive(3, kVendorUsagePage);
    arrive(4, kConsumerUsagePage);
    EXPECT_TRUE(m_access.log.empty());
    EXPECT_TRUE(unfinished.marked());

    std::filesystem::remove(file);
    EXPECT_EQ(m_connection.handle({Kind::WriteAll}), RequestOutcome::Done);
    EXPECT_EQ(m_connection.unreadableFiles(), "");
}

TEST_F(Connection, SmallWritesWithTheLinkClosed) {
    arrive(1, kVendorUsagePage); // one collection: the link is not open yet
    EXPECT_EQ(m_connection.handle({Kind::WriteLighting}), RequestOutcome::NotWritten);
    m_connection.handle({Kind::WritePollingRates});
    m_connection.handle({Kind::WriteButton, 0, 0});
    m_connection.handle({Kind::UploadMacro, 0, 0, 0});
    EXPECT_TRUE(m_access.log.empty());
    EXPECT_EQ(m_connection.handle({Kind::ActivateProfile, 0}), RequestOutcome::NotWritten)
        << "the profile was not written";
    EXPECT_EQ(m_access.log,
              (Lines{"set 16 02 F1 02 04", "set 16 02 F1 02 02", "set 16 02 F1 02 08"}));
}

TEST_F(Connection, SmallWritesWithTheLinkOpen) {
    plugIn(1);
    m_access.log.clear();
    EXPECT_EQ(m_connection.handle({Kind::WriteLighting}), RequestOutcome::Done);
    EXPECT_EQ(m_access.log.size(), 12u);
    EXPECT_EQ(m_access.log.back(), "set 16 02 F1 02 04");
    m_access.log.clear();
    EXPECT_EQ(m_connection.handle({Kind::ActivateProfile, 0}), RequestOutcome::Done);
    EXPECT_EQ(m_access.log.size(), 5u);
    m_access.log.clear();
    EXPECT_EQ(m_connection.handle({Kind::WriteButton, 1, 8}), RequestOutcome::Done);
    EXPECT_EQ(m_access.log, (Lines{"set 16 02 F3 9E 01 04 00 00 00 8C"}));
}

// A request that names nothing the mouse has does nothing at all: no file is read or written
// for it, no pointer setting changes, nothing reaches the mouse.
TEST_F(Connection, RequestsOutOfRangeAreRefusedBeforeAnything) {
    plugIn(1);
    m_access.log.clear();
    m_posts.clear();
    const DeviceRequest refused[] = {{Kind::ActivateProfile, 5},      {Kind::ActivateProfile, -1},
                                     {Kind::WriteButton, 5, 0},       {Kind::WriteButton, 0, 9},
                                     {Kind::WriteButton, -1, -1},     {Kind::UploadMacro, 0, 0, 20},
                                     {Kind::ClearMacroSlot, 0, 0, -1}};
    const std::string before = test::readText(ProfileFile::path(m_dir.path(), 0));
    for (const DeviceRequest& request : refused) {
        EXPECT_EQ(m_connection.handle(request), RequestOutcome::InvalidArgument)
            << static_cast<int>(request.kind) << " " << request.profile << " " << request.button
            << " " << request.slot;
        EXPECT_TRUE(invalidRequestReason(request).has_value());
    }
    EXPECT_TRUE(m_access.log.empty());
    EXPECT_TRUE(m_posts.empty());
    EXPECT_EQ(test::readText(ProfileFile::path(m_dir.path(), 0)), before);
    EXPECT_EQ(*invalidRequestReason({Kind::WriteButton, 0, 9}),
              "button 10 does not exist: it must be 1-9");
}

// A profile made active by a request is the files' active profile too, mouse or no mouse.
TEST_F(Connection, ActivatingAProfileRecordsItInTheFiles) {
    m_connection.open(DeviceConfig{}, [](const DeviceState&) {});
    EXPECT_EQ(m_connection.handle({Kind::ActivateProfile, 4}), RequestOutcome::NoMouse);
    ProfileSet files;
    ProfileFile::load(files, m_dir.path());
    EXPECT_EQ(files.GroupID, 4);
    arrive(1, kVendorUsagePage);
    arrive(2, kConsumerUsagePage);
    m_posts.clear();
    EXPECT_EQ(m_connection.handle({Kind::ActivateProfile, 2}), RequestOutcome::Done);
    ProfileFile::load(files, m_dir.path());
    EXPECT_EQ(files.GroupID, 2);
    EXPECT_EQ(m_model.activeProfile(), 2);
    EXPECT_EQ(m_posts.back(), stateOf(files));
}

// What the user does on the mouse: the state follows, and a profile chosen there becomes the
// files' active profile; nothing follows a mouse that is not connected.
TEST_F(Connection, TheStateAndTheFilesFollowTheMouse) {
    m_connection.followMouse({InputEvent::Kind::Profile, 3});
    EXPECT_TRUE(m_posts.empty()) << "no mouse";
    plugIn(1);
    ProfileSet files;
    ProfileFile::load(files, m_dir.path());
    files.GroupID = 3;
    m_posts.clear();
    m_connection.followMouse({InputEvent::Kind::Profile, 3});
    EXPECT_EQ(m_posts, (Lines{stateOf(files)}));
    ProfileFile::load(files, m_dir.path());
    EXPECT_EQ(files.GroupID, 3);
    m_connection.followMouse({InputEvent::Kind::DpiStage, 4});
    EXPECT_EQ(m_connection.state().dpiStage, 4);
    EXPECT_EQ(m_connection.state().dpiX, dpiOfCode(files.profiles[3].DPIStageValue[4].ValueX))
        << "the stage's resolution, for the notices";
    EXPECT_EQ(m_connection.state().dpiY, dpiOfCode(files.profiles[3].DPIStageValue[4].ValueY));
    m_connection.followMouse({InputEvent::Kind::PollingRate, 8});
    EXPECT_EQ(m_connection.state().pollingRate, 8);
    m_posts.clear();
    m_connection.followMouse({InputEvent::Kind::Profile, 7});
    m_connection.followMouse({InputEvent::Kind::LightingMode, 2});
    EXPECT_TRUE(m_posts.empty()) << "no profile 8; lighting is no part of the state";
    ProfileFile::load(files, m_dir.path());
    EXPECT_EQ(files.GroupID, 3);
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
    EXPECT_EQ(m_connection.handle({Kind::UploadMacro, 0, 0, 0}), RequestOutcome::Done);
    EXPECT_EQ(m_access.log,
              (Lines{"set 16 02 F5", "set 1024 04 F3 78 04 C8 00 00 00 84 04 00 04 04",
                     "set 16 02 F5 01"}));
    m_access.log.clear();
    EXPECT_EQ(m_connection.handle({Kind::ClearMacroSlot, 0, 0, 0}), RequestOutcome::Done);
    EXPECT_EQ(m_access.log[1], "set 1024 04 F3 78 04 C8");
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
    EXPECT_EQ(m_connection.handle({Kind::WriteAll}), RequestOutcome::Done);
    EXPECT_EQ(buttonBytes(1, 2), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(buttonBytes(0, 3), (std::vector<uint8_t>{0x91, 0x00, 0x01, 0x00}));

    pointAtSlot0();
    m_access.log.clear();
    EXPECT_EQ(m_connection.handle({Kind::WriteButton, 1, 2}), RequestOutcome::Done);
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

TEST_F(Connection, InputReportsAreReportedOrPerformed) {
    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {{0x08, 0x02, 0x03}, "dpi 3"},   {{0x08, 0x01, 0x04}, "profile 4"},
        {{0x08, 0x06, 0x02}, "rate 2"},  {{0x08, 0x09, 0x00, 0x07, 0x00, 0x00}, "lighting 5"},
        {{0x05, 0xFF, 0x1F}, "host 31"}, {{0x05, 0xFF, 0x11}, "host 17"},
    };
    for (const auto& [report, post] : cases) {
        m_posts.clear();
        m_connection.onInput(1, report);
        EXPECT_EQ(m_posts, (Lines{post}));
    }
    m_posts.clear();
    for (const std::vector<uint8_t>& ignored :
         {std::vector<uint8_t>{0x05, 0xFF, 0x27}, {0x05, 0xFF, 0x10}, {0x01, 0x02, 0x03}}) {
        m_connection.onInput(1, ignored);
    }
    EXPECT_TRUE(m_posts.empty());
}

} // namespace
} // namespace oblen
