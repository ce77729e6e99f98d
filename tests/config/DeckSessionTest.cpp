// The session's commands and reactions, without any widget, against a fake agent on the
// test's own session bus that records each message with the profile files at its arrival.
#include "DeckSession.h"
#include "DBusMessageSender.h"
#include "FakeAgentProcess.h"
#include "MessageReceiver.h"
#include "ProfileFile.h"
#include "ProfileFilesOnDisk.h"
#include "SharedFlags.h"
#include "TempDir.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

namespace fs = std::filesystem;

// Five distinct profiles, the second one active, as files in a fresh data folder.
ProfileSet startingSet(const fs::path& dataFolder) {
    ProfileSet set;
    ProfileFile::load(set, dataFolder);
    set.GroupID = 1;
    for (int i = 0; i < kProfileCount; ++i) {
        set.profiles[i].WheelScrollLines = 3 + i;
        set.profiles[i].LedMode1 = i;
    }
    return set;
}

class Session : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(m_data / "MacroDB");
        m_start = startingSet(m_data);
        ASSERT_TRUE(ProfileFile::writeAll(m_start, m_data));
        m_session.load();
        QObject::connect(&m_session, &DeckSession::problemOccurred,
                         [this](DeckProblem problem) { m_problems.push_back(problem); });
    }
    void startAgent(const std::string& mode) {
        m_agent = std::make_unique<test::FakeAgentProcess>(m_dir / "agent", m_data, mode);
        ASSERT_TRUE(m_agent->ready());
    }
    ProfileSet filesNow() const { return test::loadedProfiles(m_data); }
    std::string fileBytes() const { return test::profileFileBytes(m_data); }

    test::TempDir m_dir;
    fs::path m_data = m_dir / "data";
    ProfileSet m_start;
    DBusMessageSender m_sender{DBusMessageSender::Waiting::EventLoop};
    AgentClient m_client{m_sender};
    DeckSession m_session{m_data, m_client};
    std::unique_ptr<test::FakeAgentProcess> m_agent;
    std::vector<DeckProblem> m_problems;
};

TEST_F(Session, LoadShowsTheFilesActiveProfileAndTheConnectionFlag) {
    EXPECT_EQ(m_session.profiles(), m_start);
    EXPECT_EQ(m_session.displayedProfile(), 1);
    EXPECT_FALSE(m_session.devicePresent()) << "no flag in the library: no mouse";
    ASSERT_TRUE(SharedFlags(m_data).setDevice(true));
    m_session.load();
    EXPECT_TRUE(m_session.devicePresent());
}

struct CommandCase {
    const char* name;
    std::function<DeckSession::Result(DeckSession&, const fs::path& dir)> run;
    std::string message;
    // What the session holds afterwards, from the state it started with.
    std::function<void(ProfileSet&)> expected;
    bool refreshesPages = true;
};

const CommandCase kCommands[] = {
    {"apply", [](DeckSession& s, const fs::path&) { return s.apply(); }, "1246 0 0",
     [](ProfileSet&) {}, false},
    {"other profile", [](DeckSession& s, const fs::path&) { return s.chooseProfile(3); },
     "1250 0 0", [](ProfileSet& set) { set.GroupID = 3; }},
    {"same profile again", [](DeckSession& s, const fs::path&) { return s.chooseProfile(1); },
     "1250 0 0", [](ProfileSet&) {}},
    {"reset profile", [](DeckSession& s, const fs::path&) { return s.resetProfile(); }, "1246 0 0",
     [](ProfileSet& set) { ResetProfile(set, 1); }},
    {"reset all", [](DeckSession& s, const fs::path&) { return s.resetAll(); }, "1246 0 0",
     [](ProfileSet& set) { ResetAllProfiles(set); }},
    {"import",
     [](DeckSession& s, const fs::path& dir) {
         ProfileRecord other = s.profiles().profiles[4];
         other.PollingRate = 8;
         EXPECT_TRUE(ProfileFile::exportProfile(other, dir / "other.pfd"));
         return s.importProfile(dir / "other.pfd");
     },
     "1246 0 0",
     [](ProfileSet& set) {
         // Every exported field of profile 5; the displayed profile keeps its own lighting
         // states and repeat counts, which an export does not carry.
         ProfileRecord imported = set.profiles[4];
         imported.PollingRate = 8;
         imported.LEDSTATE_INFO = set.profiles[1].LEDSTATE_INFO;
         for (int n = 0; n < kButtonCount; ++n) {
             imported.buttons[n].LoopNumber = set.profiles[1].buttons[n].LoopNumber;
         }
         set.profiles[1] = imported;
     }},
};

TEST_F(Session, EachCommandWritesAllFilesThenSendsItsMessage) {
    startAgent("0");
    for (const CommandCase& command : kCommands) {
        SCOPED_TRACE(command.name);
        test::TempDir scratch;
        ASSERT_TRUE(ProfileFile::writeAll(m_start, m_data));
        m_session.load();
        const auto before = m_agent->messages().size();
        // An edit in memory that only a full write takes into the files.
        m_session.editDisplayed([](ProfileRecord& r) { r.DPIStageValue[2].ValueX = 40; });
        ProfileSet expected = m_start;
        expected.profiles[1].DPIStageValue[2].ValueX = 40;
        command.expected(expected);

        QSignalSpy refreshes(&m_session, &DeckSession::refreshRequested);
        EXPECT_EQ(command.run(m_session, scratch.path()), std::nullopt);
        EXPECT_EQ(m_session.profiles(), expected);
        const auto messages = m_agent->messages();
        ASSERT_EQ(messages.size(), before + 1);
        EXPECT_EQ(messages.back(), command.message);
        EXPECT_EQ(m_agent->filesAt(static_cast<int>(messages.size())), expected)
            << "the files were complete when the agent was told";
        EXPECT_EQ(refreshes.size(), command.refreshesPages ? 1 : 0);
    }
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(Session, ALightingChangeWritesOnlyTheLightingKeysThenSends1251) {
    startAgent("0");
    m_session.editDisplayed([](ProfileRecord& r) { r.WheelScrollLines = 40; });
    EXPECT_EQ(m_session.changeLighting([](ProfileRecord& r) {
        r.LedMode1 = 6;
        r.LedColor[6] = 0xFFFFFF;
    }),
              std::nullopt);
    ASSERT_EQ(m_agent->messages(), std::vector<std::string>{"1251 0 0"});
    ProfileSet expected = m_start;
    expected.profiles[1].LedMode1 = 6;
    expected.profiles[1].LedColor[6] = 0xFFFFFF;
    EXPECT_EQ(m_agent->filesAt(1), expected) << "the scroll lines stay in memory";
    EXPECT_EQ(m_session.displayed().WheelScrollLines, 40);
}

TEST_F(Session, WithoutTheAgentTheFilesAreStillWrittenAndNothingIsReported) {
    m_session.editDisplayed([](ProfileRecord& r) { r.Acceleration = 3; });
    EXPECT_EQ(m_session.apply(), std::nullopt);
    EXPECT_EQ(filesNow(), m_session.profiles());
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(Session, AnAnswerOtherThanDoneIsReportedAndTheFilesAreWrittenEitherWay) {
    struct AnswerCase {
        const char* mode;
        bool mousePresent;
        DeckSession::Result problem;
    };
    // With no mouse connected the window says so already; "not written" is then no news.
    const AnswerCase answers[] = {{"1", true, DeckProblem::MouseNotWritten},
                                  {"7", true, DeckProblem::MouseNotWritten},
                                  {"die", true, DeckProblem::AgentNoAnswer},
                                  {"1", false, std::nullopt},
                                  {"die", false, DeckProblem::AgentNoAnswer}};
    for (const auto& [mode, mousePresent, problem] : answers) {
        SCOPED_TRACE(std::string(mode) + (mousePresent ? " with a mouse" : " without a mouse"));
        ASSERT_TRUE(SharedFlags(m_data).setDevice(mousePresent));
        m_session.handleMessage(kMsgDeviceChanged, 0, 0);
        startAgent(mode);
        m_problems.clear();
        m_session.editDisplayed([](ProfileRecord& r) { ++r.WheelScrollLines; });
        EXPECT_EQ(m_session.apply(), problem);
        EXPECT_EQ(m_problems,
                  problem ? std::vector<DeckProblem>{*problem} : std::vector<DeckProblem>{});
        EXPECT_EQ(filesNow(), m_session.profiles());
        EXPECT_FALSE(m_session.busy());
        m_agent.reset();
        fs::remove_all(m_dir / "agent");
    }
}

TEST_F(Session, AProfileFileThatCannotBeWrittenIsReported) {
    startAgent("0");
    fs::remove(ProfileFile::path(m_data, 2));
    fs::create_directory(ProfileFile::path(m_data, 2)); // stands where the third file belongs
    m_session.editDisplayed([](ProfileRecord& r) { r.WheelScrollLines = 50; });
    EXPECT_EQ(m_session.apply(), DeckProblem::FilesNotWritten);
    EXPECT_EQ(m_problems, std::vector<DeckProblem>{DeckProblem::FilesNotWritten});
    EXPECT_EQ(filesNow().profiles[1].WheelScrollLines, 50) << "the other files are written";
    EXPECT_EQ(m_agent->messages(), std::vector<std::string>{"1246 0 0"})
        << "the agent still takes what the files hold";
}

TEST_F(Session, AFileThatIsNoExportedProfileChangesNothing) {
    startAgent("0");
    const fs::path folder = m_dir / "folder.pfd";
    fs::create_directory(folder);
    const char noise[] = "\x89PNG\r\n\x1a\n\0\0\xff\xfe garbage";
    test::writeText(m_dir / "noise.pfd", std::string(noise, sizeof noise - 1));
    const std::pair<fs::path, DeckProblem> files[] = {
        {m_dir / "missing.pfd", DeckProblem::ImportUnreadable},
        {folder, DeckProblem::ImportUnreadable},
        {m_dir / "noise.pfd", DeckProblem::ImportNotAProfile},
        // One of the program's own five files: sections GROUP0..., not an exported profile.
        {ProfileFile::path(m_data, 0), DeckProblem::ImportNotAProfile},
    };
    const std::string bytes = fileBytes();
    for (const auto& [file, problem] : files) {
        SCOPED_TRACE(file.string());
        m_problems.clear();
        EXPECT_EQ(m_session.importProfile(file), problem);
        EXPECT_EQ(m_problems, std::vector<DeckProblem>{problem});
        EXPECT_EQ(m_session.profiles(), m_start);
    }
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_TRUE(m_agent->messages().empty());
}

TEST_F(Session, ExportWritesTheDisplayedProfileOrSaysItCouldNot) {
    startAgent("0");
    EXPECT_EQ(m_session.exportProfile(m_dir / "mine.pfd"), std::nullopt);
    ProfileRecord back = m_session.displayed();
    back.PollingRate = 0;
    ASSERT_EQ(ProfileFile::importProfile(back, m_dir / "mine.pfd"),
              ProfileFile::ImportResult::Imported);
    EXPECT_EQ(back, m_session.displayed());

    for (const fs::path& place : {m_dir / "no-such-folder" / "mine.pfd", m_data / "MacroDB"}) {
        SCOPED_TRACE(place.string());
        m_problems.clear();
        EXPECT_EQ(m_session.exportProfile(place), DeckProblem::ExportFailed);
        EXPECT_EQ(m_problems, std::vector<DeckProblem>{DeckProblem::ExportFailed});
    }
    EXPECT_TRUE(m_agent->messages().empty()) << "an export tells the agent nothing";
}

struct ReactionCase {
    const char* name;
    uint32_t message;
    int64_t wParam;
    int64_t lParam;
    // The session's profiles afterwards, from those it had.
    std::function<void(ProfileSet&)> expected;
    const char* signal; // the one signal it gives, or nullptr
};

const ReactionCase kReactions[] = {
    {"DPI stage", kMsgMouseEvent, kEventDpiStage, 3, [](ProfileSet& s) { s.profiles[1].DPI = 3; },
     SIGNAL(dpiStageReported())},
    {"profile", kMsgMouseEvent, kEventProfile, 4, [](ProfileSet& s) { s.GroupID = 4; },
     SIGNAL(refreshRequested())},
    {"profile out of range", kMsgMouseEvent, kEventProfile, 5, [](ProfileSet&) {}, nullptr},
    {"negative profile", kMsgMouseEvent, kEventProfile, -1, [](ProfileSet&) {}, nullptr},
    {"polling 1000 Hz", kMsgMouseEvent, kEventPollingRate, 1,
     [](ProfileSet& s) { s.profiles[1].PollingRate = 1; }, SIGNAL(pollingRateReported())},
    {"polling 125 Hz", kMsgMouseEvent, kEventPollingRate, 8,
     [](ProfileSet& s) { s.profiles[1].PollingRate = 8; }, SIGNAL(pollingRateReported())},
    {"polling code unknown", kMsgMouseEvent, kEventPollingRate, 3,
     [](ProfileSet& s) { s.profiles[1].PollingRate = 2; }, SIGNAL(pollingRateReported())},
    {"lighting", kMsgMouseEvent, kEventLighting, 5,
     [](ProfileSet& s) { s.profiles[1].LedMode1 = 5; }, SIGNAL(lightingModeReported(int))},
    {"lighting mode beyond the page's", kMsgMouseEvent, kEventLighting, 9,
     [](ProfileSet& s) { s.profiles[1].LedMode1 = 9; }, SIGNAL(lightingModeReported(int))},
    {"pointer speed", kMsgMouseEvent, kEventPointerSpeed, 15,
     [](ProfileSet& s) { s.profiles[1].MouseSensitivity = 15; }, SIGNAL(pointerSpeedReported())},
    {"read back with a value", kMsgMouseEvent, kEventReadBack, 1, [](ProfileSet&) {}, nullptr},
    {"unknown kind", kMsgMouseEvent, 13, 1, [](ProfileSet&) {}, nullptr},
    {"5394", 5394, 0, 0, [](ProfileSet&) {}, nullptr},
    {"come forward", kMsgActivate, kActivateComeForward, 0, [](ProfileSet&) {},
     SIGNAL(comeForwardRequested())},
    {"activate without the request", kMsgActivate, 0, 0, [](ProfileSet&) {}, nullptr},
    {"close", kMsgClose, 0, 0, [](ProfileSet&) {}, SIGNAL(closeRequested())},
};

TEST_F(Session, EachMessageChangesOnlyMemoryAndGivesItsSignal) {
    startAgent("0");
    const std::string bytes = fileBytes();
    const char* allSignals[] = {SIGNAL(refreshRequested()),     SIGNAL(dpiStageReported()),
                                SIGNAL(pollingRateReported()),  SIGNAL(lightingModeReported(int)),
                                SIGNAL(pointerSpeedReported()), SIGNAL(deviceReported(bool)),
                                SIGNAL(comeForwardRequested()), SIGNAL(closeRequested())};
    for (const ReactionCase& reaction : kReactions) {
        SCOPED_TRACE(reaction.name);
        m_session.load();
        ProfileSet expected = m_start;
        reaction.expected(expected);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char* signal : allSignals) {
            spies.push_back(std::make_unique<QSignalSpy>(&m_session, signal));
        }
        EXPECT_EQ(m_session.handleMessage(reaction.message, reaction.wParam, reaction.lParam), 0);
        EXPECT_EQ(m_session.profiles(), expected);
        for (std::size_t i = 0; i < spies.size(); ++i) {
            const bool wanted = reaction.signal && std::string(reaction.signal) == allSignals[i];
            EXPECT_EQ(spies[i]->size(), wanted ? 1 : 0) << allSignals[i];
        }
    }
    EXPECT_EQ(fileBytes(), bytes) << "no reaction writes a file";
    EXPECT_TRUE(m_agent->messages().empty()) << "nor sends anything back";
}

TEST_F(Session, TheLightingSignalCarriesTheReportedMode) {
    QSignalSpy modes(&m_session, &DeckSession::lightingModeReported);
    m_session.handleMessage(kMsgMouseEvent, kEventLighting, 6);
    ASSERT_EQ(modes.size(), 1);
    EXPECT_EQ(modes.front().front().toInt(), 6);
}

TEST_F(Session, TheReadBackReloadsTheFilesTheAgentWrote) {
    ProfileSet mouse = m_start;
    mouse.GroupID = 4;
    mouse.profiles[4].PollingRate = 8;
    ASSERT_TRUE(ProfileFile::writeAll(mouse, m_data));
    QSignalSpy refreshes(&m_session, &DeckSession::refreshRequested);
    m_session.editDisplayed([](ProfileRecord& r) { r.Acceleration = 4; });
    m_session.handleMessage(kMsgMouseEvent, kEventReadBack, 0);
    EXPECT_EQ(m_session.profiles(), mouse) << "unapplied edits give way to the mouse's state";
    EXPECT_EQ(m_session.displayedProfile(), 4);
    EXPECT_EQ(refreshes.size(), 1);
}

TEST_F(Session, TheDeviceMessageRereadsTheConnectionFlag) {
    QSignalSpy reports(&m_session, &DeckSession::deviceReported);
    for (const bool present : {true, false, true}) {
        ASSERT_TRUE(SharedFlags(m_data).setDevice(present));
        m_session.handleMessage(kMsgDeviceChanged, 0, 0);
        EXPECT_EQ(m_session.devicePresent(), present);
        EXPECT_EQ(reports.takeFirst().front().toBool(), present);
    }
}

TEST_F(Session, WhatTheAgentPostsDuringARequestIsHandledAfterIt) {
    auto receiver =
        MessageReceiver::claim(BusPeer::Config, [this](uint32_t m, int64_t w, int64_t l) {
            return m_session.handleMessage(m, w, l);
        });
    ASSERT_TRUE(receiver);
    startAgent("post"); // posts "profile 3 pressed" while it handles the request
    std::vector<std::string> events;
    QObject::connect(&m_session, &DeckSession::busyChanged,
                     [&](bool busy) { events.push_back(busy ? "busy" : "idle"); });
    QObject::connect(&m_session, &DeckSession::refreshRequested, [&] {
        events.push_back("refresh " + std::to_string(m_session.displayedProfile()));
    });
    EXPECT_EQ(m_session.chooseProfile(0), std::nullopt);
    EXPECT_EQ(events, (std::vector<std::string>{"refresh 0", "busy", "idle", "refresh 2"}));
    EXPECT_EQ(m_agent->filesAt(1).GroupID, 0);
    EXPECT_EQ(filesNow().GroupID, 0) << "the mouse's report is shown, not written";
}

} // namespace
} // namespace oblen
