// The session's commands and reactions, without any widget, against a fake agent on the
// test's own session bus that records each call with the profile files at its arrival.
#include "config/session/DeckSession.h"
#include "settings/NoticeSettings.h"
#include "settings/ProfileFile.h"
#include "settings/SharedFlags.h"
#include "settings/UnfinishedWrite.h"
#include "settings/ini/IniFile.h"
#include "tests/config/ProfileFilesOnDisk.h"
#include "tests/support/FakeAgent.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using test::waitUntil;
using Strings = std::vector<std::string>;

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
    void startAgent(const std::string& answer) {
        // Qt passes the client's signals on only once the event loop has run: the agent's
        // arrival on the bus, and so its signals, would be missed before.
        QCoreApplication::processEvents();
        QSignalSpy told(&m_session, &DeckSession::deviceReported);
        m_agent = std::make_unique<test::FakeAgent>(answer, m_data);
        ASSERT_TRUE(m_agent->ready());
        ASSERT_TRUE(m_client.isRunning()); // the client's subscriptions are in place after it
        // The agent is asked at once whether a mouse is connected.
        ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    }
    // Until the agent has answered the request under way and its problem has been told.
    void waitForAnswer() {
        ASSERT_TRUE(waitUntil([this] { return !m_session.busy(); }));
    }
    ProfileSet filesNow() const { return test::loadedProfiles(m_data); }
    std::string fileBytes() const { return test::profileFileBytes(m_data); }

    test::TempDir m_dir;
    fs::path m_data = m_dir / "data";
    ProfileSet m_start;
    AgentClient m_client;
    DeckSession m_session{m_data, m_client};
    std::unique_ptr<test::FakeAgent> m_agent;
    std::vector<DeckProblem> m_problems;
};

TEST_F(Session, LoadShowsTheFilesActiveProfileAndTheConnectionFlagOfARunningAgent) {
    EXPECT_EQ(m_session.profiles(), m_start);
    EXPECT_EQ(m_session.displayedProfile(), 1);
    EXPECT_FALSE(m_session.devicePresent()) << "no flag in the library: no mouse";
    ASSERT_TRUE(SharedFlags(m_data).setDevice(true));
    m_session.load();
    EXPECT_FALSE(m_session.devicePresent()) << "a flag left by an agent that no longer runs";
    startAgent("done");
    m_session.load();
    EXPECT_TRUE(m_session.devicePresent());
}

struct CommandCase {
    const char* name;
    std::function<DeckSession::Result(DeckSession&, const fs::path& dir)> run;
    std::string call;
    // What the session holds afterwards, from the state it started with.
    std::function<void(ProfileSet&)> expected;
    bool refreshesPages = true;
};

const CommandCase kCommands[] = {
    {"apply", [](DeckSession& s, const fs::path&) { return s.apply(); }, "WriteAll",
     [](ProfileSet&) {}, false},
    {"other profile", [](DeckSession& s, const fs::path&) { return s.chooseProfile(3); },
     "ActivateProfile 4", [](ProfileSet& set) { set.GroupID = 3; }},
    {"same profile again", [](DeckSession& s, const fs::path&) { return s.chooseProfile(1); },
     "ActivateProfile 2", [](ProfileSet&) {}},
    {"reset profile", [](DeckSession& s, const fs::path&) { return s.resetProfile(); }, "WriteAll",
     [](ProfileSet& set) { ResetProfile(set, 1); }},
    {"reset all", [](DeckSession& s, const fs::path&) { return s.resetAll(); }, "WriteAll",
     [](ProfileSet& set) { ResetAllProfiles(set); }},
    {"import",
     [](DeckSession& s, const fs::path& dir) {
         ProfileRecord other = s.profiles().profiles[4];
         other.PollingRate = 8;
         EXPECT_TRUE(ProfileFile::exportProfile(other, dir / "other.pfd"));
         return s.importProfile(dir / "other.pfd");
     },
     "WriteAll",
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

TEST_F(Session, EachCommandWritesAllFilesThenMakesItsCall) {
    startAgent("done");
    for (const CommandCase& command : kCommands) {
        SCOPED_TRACE(command.name);
        test::TempDir scratch;
        ASSERT_TRUE(ProfileFile::writeAll(m_start, m_data));
        m_session.load();
        const auto before = m_agent->calls().size();
        // An edit in memory that only a full write takes into the files.
        m_session.editDisplayed([](ProfileRecord& r) { r.DPIStageValue[2].ValueX = 40; });
        ProfileSet expected = m_start;
        expected.profiles[1].DPIStageValue[2].ValueX = 40;
        command.expected(expected);

        QSignalSpy refreshes(&m_session, &DeckSession::refreshRequested);
        EXPECT_EQ(command.run(m_session, scratch.path()), std::nullopt);
        EXPECT_EQ(m_session.profiles(), expected);
        waitForAnswer();
        const auto calls = m_agent->calls();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back(), command.call);
        EXPECT_EQ(m_agent->filesAt(static_cast<int>(calls.size())), expected)
            << "the files were complete when the agent was asked";
        EXPECT_EQ(refreshes.size(), command.refreshesPages ? 1 : 0);
    }
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(Session, ALightingChangeWritesOnlyTheLightingKeysThenAsksForTheLighting) {
    startAgent("done");
    m_session.editDisplayed([](ProfileRecord& r) { r.WheelScrollLines = 40; });
    EXPECT_EQ(m_session.changeLighting([](ProfileRecord& r) {
        r.LedMode1 = 6;
        r.LedColor[6] = 0xFFFFFF;
    }),
              std::nullopt);
    waitForAnswer();
    ASSERT_EQ(m_agent->calls(), Strings{"WriteLighting"});
    ProfileSet expected = m_start;
    expected.profiles[1].LedMode1 = 6;
    expected.profiles[1].LedColor[6] = 0xFFFFFF;
    EXPECT_EQ(m_agent->filesAt(1), expected) << "the scroll lines stay in memory";
    EXPECT_EQ(m_session.displayed().WheelScrollLines, 40);
}

TEST_F(Session, WithoutTheAgentApplyStartsItMarksTheMouseBehindAndSendsAgain) {
    int starts = 0;
    m_client.setStarter([&] {
        ++starts;
        EXPECT_TRUE(UnfinishedWrite(m_data).marked())
            << "marked before the agent can read the mouse over the files";
        m_agent = std::make_unique<test::FakeAgent>("done", m_data);
    });
    QSignalSpy saved(&m_session, &DeckSession::savedToMouse);
    m_session.editDisplayed([](ProfileRecord& r) { r.Acceleration = 3; });
    EXPECT_EQ(m_session.apply(), std::nullopt);
    waitForAnswer();
    EXPECT_EQ(starts, 1);
    ASSERT_NE(m_agent, nullptr);
    EXPECT_EQ(m_agent->calls(), Strings{"WriteAll"});
    EXPECT_EQ(m_agent->filesAt(1), m_session.profiles());
    EXPECT_TRUE(m_problems.empty());
    EXPECT_EQ(saved.size(), 1);
}

TEST_F(Session, AnAgentThatCannotBeStartedIsToldOnlyForWhatWaitsForIt) {
    m_client.setStarter([] {});
    m_session.editDisplayed([](ProfileRecord& r) { r.Acceleration = 3; });
    EXPECT_EQ(m_session.apply(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_session.busy(); }, 8000));
    EXPECT_EQ(filesNow(), m_session.profiles());
    EXPECT_EQ(m_problems, std::vector<DeckProblem>{DeckProblem::AgentNotRunning});
    EXPECT_TRUE(UnfinishedWrite(m_data).marked()) << "the next agent puts the files in the mouse";

    // A lighting click writes its files without starting the agent, as it always has.
    m_problems.clear();
    EXPECT_EQ(m_session.changeLighting([](ProfileRecord& r) { r.LedMode1 = 2; }), std::nullopt);
    waitForAnswer();
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(Session, OnlyASuccessfulFullWriteIsConfirmed) {
    struct Case {
        const char* answer;
        std::function<DeckSession::Result(DeckSession&)> command;
        int confirmations;
    };
    const Case cases[] = {
        {"done", [](DeckSession& s) { return s.apply(); }, 1},
        {"done", [](DeckSession& s) { return s.chooseProfile(2); }, 1},
        {"MouseNotWritten", [](DeckSession& s) { return s.apply(); }, 0},
        {"done",
         [](DeckSession& s) { return s.changeLighting([](ProfileRecord& r) { r.LedMode1 = 3; }); },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        m_agent.reset();
        startAgent(c.answer);
        QSignalSpy saved(&m_session, &DeckSession::savedToMouse);
        c.command(m_session);
        waitForAnswer();
        EXPECT_EQ(saved.size(), c.confirmations);
    }
}

// What the working profiles hold beside the files after each step, from the start.
struct UnsavedStep {
    const char* name;
    std::function<void(DeckSession&)> step;
    bool unsaved;
};

TEST_F(Session, EditsAreUnsavedUntilWrittenOrDiscarded) {
    startAgent("done");
    const auto edit = [](DeckSession& s) {
        s.editDisplayed([](ProfileRecord& r) { r.WheelScrollLines = 40; });
    };
    const UnsavedStep steps[] = {
        {"an edit", edit, true},
        {"apply", [](DeckSession& s) { s.apply(); }, false},
        {"another edit",
         [](DeckSession& s) { s.editDisplayed([](ProfileRecord& r) { r.Acceleration = 4; }); },
         true},
        {"a lighting click keeps it unsaved",
         [](DeckSession& s) { s.changeLighting([](ProfileRecord& r) { r.LedMode1 = 5; }); }, true},
        {"the mouse's reports keep it unsaved",
         [](DeckSession& s) {
             s.onDpiStageChangedOnMouse(3);
             s.onPollingRateChangedOnMouse(8);
             s.onLightingChangedOnMouse(2);
             s.onPointerSpeedTakenOver(12);
         },
         true},
        {"discard", [](DeckSession& s) { s.discardEdits(); }, false},
        {"an edit again",
         [](DeckSession& s) { s.editDisplayed([](ProfileRecord& r) { r.WheelScrollLines = 41; }); },
         true},
        {"set back by hand to the value applied", edit, false},
    };
    QSignalSpy changes(&m_session, &DeckSession::unsavedEditsChanged);
    bool unsaved = false;
    for (const UnsavedStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.step(m_session);
        waitForAnswer();
        EXPECT_EQ(m_session.hasUnsavedEdits(), step.unsaved);
        EXPECT_EQ(changes.size(), step.unsaved != unsaved ? 1 : 0);
        if (!changes.isEmpty()) {
            EXPECT_EQ(changes.takeFirst().front().toBool(), step.unsaved);
        }
        unsaved = step.unsaved;
    }
    ProfileSet files = filesNow();
    EXPECT_EQ(files.profiles[1].Acceleration, m_session.displayed().Acceleration)
        << "discarded: the files' value";
    EXPECT_EQ(m_session.displayed().LedMode1, 2) << "what the mouse reported is kept";
}

TEST_F(Session, EditsThatCouldNotBeWrittenStayUnsaved) {
    startAgent("done");
    m_session.editDisplayed([](ProfileRecord& r) { r.WheelScrollLines = 40; });
    fs::remove(ProfileFile::path(m_data, 4));
    fs::create_directory(ProfileFile::path(m_data, 4));
    EXPECT_EQ(m_session.apply(), DeckProblem::FilesNotWritten);
    waitForAnswer();
    EXPECT_TRUE(m_session.hasUnsavedEdits());
}

TEST_F(Session, ACommandReturnsBeforeTheAnswerWhichTellsItsProblemLater) {
    struct AnswerCase {
        const char* answer; // "leave": the agent leaves the bus without answering
        bool mousePresent;
        std::optional<DeckProblem> problem;
    };
    // With no mouse connected the window says so already; "not written" is then no news.
    const AnswerCase answers[] = {{"MouseNotWritten", true, DeckProblem::MouseNotWritten},
                                  {"NoMouse", true, DeckProblem::MouseNotWritten},
                                  {"FilesUnreadable", true, DeckProblem::MouseNotWritten},
                                  {"InvalidArgument", true, DeckProblem::MouseNotWritten},
                                  {"leave", true, DeckProblem::AgentNoAnswer},
                                  {"MouseNotWritten", false, std::nullopt},
                                  {"NoMouse", false, std::nullopt},
                                  {"FilesUnreadable", false, DeckProblem::MouseNotWritten},
                                  {"leave", false, DeckProblem::AgentNoAnswer}};
    for (const auto& [answer, mousePresent, problem] : answers) {
        SCOPED_TRACE(std::string(answer) + (mousePresent ? " with a mouse" : " without a mouse"));
        const bool leaves = std::string(answer) == "leave";
        m_agent.reset();
        startAgent(leaves ? "never" : answer);
        m_session.onConnectedChanged(mousePresent);
        m_problems.clear();
        m_session.editDisplayed([](ProfileRecord& r) { ++r.WheelScrollLines; });
        EXPECT_EQ(m_session.apply(), std::nullopt) << "the files were written";
        EXPECT_EQ(filesNow(), m_session.profiles());
        EXPECT_TRUE(m_problems.empty()) << "the answer has not come yet";
        EXPECT_TRUE(m_session.busy());
        if (leaves) {
            ASSERT_TRUE(waitUntil([&] { return !m_agent->calls().empty(); }));
            m_agent->leave();
        }
        waitForAnswer();
        EXPECT_EQ(m_problems,
                  problem ? std::vector<DeckProblem>{*problem} : std::vector<DeckProblem>{});
    }
}

TEST_F(Session, AProfileFileThatCannotBeWrittenIsReported) {
    startAgent("done");
    fs::remove(ProfileFile::path(m_data, 2));
    fs::create_directory(ProfileFile::path(m_data, 2)); // stands where the third file belongs
    m_session.editDisplayed([](ProfileRecord& r) { r.WheelScrollLines = 50; });
    EXPECT_EQ(m_session.apply(), DeckProblem::FilesNotWritten);
    EXPECT_TRUE(m_problems.empty()) << "told when the window takes input again, not before";
    EXPECT_EQ(filesNow().profiles[1].WheelScrollLines, 50) << "the other files are written";
    waitForAnswer();
    EXPECT_EQ(m_agent->calls(), Strings{"WriteAll"}) << "the agent still takes what the files hold";
    EXPECT_EQ(m_problems, std::vector<DeckProblem>{DeckProblem::FilesNotWritten})
        << "told once; the agent's answer adds nothing";
}

TEST_F(Session, AFileThatIsNoExportedProfileChangesNothing) {
    startAgent("done");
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
        EXPECT_FALSE(m_session.busy()) << "the agent is not asked";
    }
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_TRUE(m_agent->calls().empty());
}

// A tampered export is repaired as a loaded profile is, so that the window, the files and the
// mouse hold the same values; the user is told which were replaced once the window takes
// input again.
TEST_F(Session, ATamperedImportIsRepairedAndSaysWhatWasReplaced) {
    startAgent("done");
    const fs::path file = m_dir / "tampered.pfd";
    ASSERT_EQ(m_session.exportProfile(file), std::nullopt);
    EXPECT_EQ(m_session.importProfile(file), std::nullopt) << "an export as it was needs nothing";
    waitForAnswer();
    EXPECT_TRUE(m_problems.empty());

    IniFile tampered(file);
    for (const auto& [key, value] : {std::pair<const char*, int32_t>{"PollingRate", 99},
                                     {"MouseSensitivity", 0},
                                     {"DoubleClickSpeed", 11},
                                     {"LedMode1", 77}}) {
        ASSERT_TRUE(tampered.WriteInt("GROUP", key, value));
    }
    ASSERT_TRUE(tampered.WriteInt("ButtonAssigned_3", "ButtonFunc", 250));
    EXPECT_EQ(m_session.importProfile(file), DeckProblem::ImportRepaired);
    EXPECT_TRUE(m_problems.empty()) << "told when the window takes input again, not before";
    waitForAnswer();
    EXPECT_EQ(m_problems, std::vector<DeckProblem>{DeckProblem::ImportRepaired});
    EXPECT_EQ(m_session.importRepairsText(), "PollingRate=99, MouseSensitivity=0 and 3 more");
    const ProfileRecord& shown = m_session.displayed();
    EXPECT_EQ(shown.PollingRate, 1);
    EXPECT_EQ(shown.LedMode1, 3);
    EXPECT_EQ(shown.buttons[2].ButtonFunc, 3);
    EXPECT_EQ(filesNow(), m_session.profiles()) << "the files hold what the window shows";
}

TEST_F(Session, ExportWritesTheDisplayedProfileOrSaysItCouldNot) {
    startAgent("done");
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
    EXPECT_FALSE(m_session.busy());
    EXPECT_TRUE(m_agent->calls().empty()) << "an export asks the agent nothing";
}

struct ReactionCase {
    const char* name;
    std::function<void(DeckSession&)> report;
    // The session's profiles afterwards, from those it had.
    std::function<void(ProfileSet&)> expected;
    const char* signal; // the one signal it gives, or nullptr
};

const ReactionCase kReactions[] = {
    {"DPI stage", [](DeckSession& s) { s.onDpiStageChangedOnMouse(3); },
     [](ProfileSet& s) { s.profiles[1].DPI = 3; }, SIGNAL(dpiStageReported())},
    {"profile", [](DeckSession& s) { s.onProfileChangedOnMouse(4); },
     [](ProfileSet& s) { s.GroupID = 4; }, SIGNAL(refreshRequested())},
    {"profile out of range", [](DeckSession& s) { s.onProfileChangedOnMouse(5); },
     [](ProfileSet&) {}, nullptr},
    {"profile below the first", [](DeckSession& s) { s.onProfileChangedOnMouse(-1); },
     [](ProfileSet&) {}, nullptr},
    {"polling 1000 Hz", [](DeckSession& s) { s.onPollingRateChangedOnMouse(1); },
     [](ProfileSet& s) { s.profiles[1].PollingRate = 1; }, SIGNAL(pollingRateReported())},
    {"polling 125 Hz", [](DeckSession& s) { s.onPollingRateChangedOnMouse(8); },
     [](ProfileSet& s) { s.profiles[1].PollingRate = 8; }, SIGNAL(pollingRateReported())},
    {"polling code unknown", [](DeckSession& s) { s.onPollingRateChangedOnMouse(3); },
     [](ProfileSet& s) { s.profiles[1].PollingRate = 2; }, SIGNAL(pollingRateReported())},
    {"polling rate without a name", [](DeckSession& s) { s.onPollingRateChangedOnMouse(0); },
     [](ProfileSet& s) { s.profiles[1].PollingRate = 2; }, SIGNAL(pollingRateReported())},
    {"lighting", [](DeckSession& s) { s.onLightingChangedOnMouse(5); },
     [](ProfileSet& s) { s.profiles[1].LedMode1 = 5; }, SIGNAL(lightingModeReported(int))},
    {"lighting mode beyond the page's", [](DeckSession& s) { s.onLightingChangedOnMouse(9); },
     [](ProfileSet& s) { s.profiles[1].LedMode1 = 9; }, SIGNAL(lightingModeReported(int))},
    {"pointer speed", [](DeckSession& s) { s.onPointerSpeedTakenOver(15); },
     [](ProfileSet& s) { s.profiles[1].MouseSensitivity = 15; }, SIGNAL(pointerSpeedReported())},
    {"connected", [](DeckSession& s) { s.onConnectedChanged(true); }, [](ProfileSet&) {},
     SIGNAL(deviceReported(bool))},
    {"come forward", [](DeckSession& s) { s.requestComeForward(); }, [](ProfileSet&) {},
     SIGNAL(comeForwardRequested())},
    {"close", [](DeckSession& s) { s.requestClose(); }, [](ProfileSet&) {},
     SIGNAL(closeRequested())},
};

TEST_F(Session, EachReportChangesOnlyMemoryAndGivesItsSignal) {
    startAgent("done");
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
        reaction.report(m_session);
        EXPECT_EQ(m_session.profiles(), expected);
        for (std::size_t i = 0; i < spies.size(); ++i) {
            const bool wanted = reaction.signal && std::string(reaction.signal) == allSignals[i];
            EXPECT_EQ(spies[i]->size(), wanted ? 1 : 0) << allSignals[i];
        }
    }
    EXPECT_EQ(fileBytes(), bytes) << "no reaction writes a file";
    EXPECT_FALSE(m_session.busy());
    EXPECT_TRUE(m_agent->calls().empty()) << "nor asks the agent anything";
}

TEST_F(Session, TheLightingSignalCarriesTheReportedMode) {
    QSignalSpy modes(&m_session, &DeckSession::lightingModeReported);
    m_session.onLightingChangedOnMouse(6);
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
    m_session.onReadBackFinished();
    EXPECT_EQ(m_session.profiles(), mouse) << "unapplied edits give way to the mouse's state";
    EXPECT_EQ(m_session.displayedProfile(), 4);
    EXPECT_EQ(refreshes.size(), 1);
}

TEST_F(Session, TheDeviceFlagFollowsTheAgentsConnectedPropertyNotTheFile) {
    startAgent("done");
    QSignalSpy reports(&m_session, &DeckSession::deviceReported);
    for (const bool present : {true, false, true}) {
        SCOPED_TRACE(present);
        ASSERT_TRUE(SharedFlags(m_data).setDevice(!present)); // a flag left behind
        m_agent->setConnected(present);
        ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty(); }));
        EXPECT_EQ(reports.takeFirst().front().toBool(), present);
        EXPECT_EQ(m_session.devicePresent(), present);
    }
}

// An agent that ends, or is killed, says nothing more: its leaving the bus is the news.
TEST_F(Session, AnAgentThatLeavesLeavesNoMouseBehind) {
    startAgent("done");
    m_agent->setConnected(true);
    ASSERT_TRUE(waitUntil([&] { return m_session.devicePresent(); }));
    QSignalSpy reports(&m_session, &DeckSession::deviceReported);
    m_agent.reset();
    ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty() && !reports.back().front().toBool(); }))
        << "told that no mouse is there";
    EXPECT_FALSE(m_session.devicePresent());
    EXPECT_FALSE(m_session.agentRunning());
}

TEST_F(Session, WhatTheAgentReportsDuringARequestIsHandledAfterIt) {
    startAgent("post"); // the mouse's profile 3 is reported while the agent handles the request
    Strings events;
    QObject::connect(&m_session, &DeckSession::busyChanged,
                     [&](bool busy) { events.push_back(busy ? "busy" : "idle"); });
    QObject::connect(&m_session, &DeckSession::refreshRequested, [&] {
        events.push_back("refresh " + std::to_string(m_session.displayedProfile()));
    });
    EXPECT_EQ(m_session.chooseProfile(0), std::nullopt);
    EXPECT_EQ(events, (Strings{"refresh 0", "busy"}));
    ASSERT_TRUE(waitUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(events, (Strings{"refresh 0", "busy", "idle", "refresh 2"}));
    EXPECT_EQ(m_agent->calls(), Strings{"ActivateProfile 1"});
    EXPECT_EQ(m_agent->filesAt(1).GroupID, 0);
    EXPECT_EQ(filesNow().GroupID, 0) << "the mouse's report is shown, not written";
}

TEST_F(Session, ReportsAndRequestsThatWaitedAreHandledInOrderAfterTheProblemIsTold) {
    startAgent("never");
    m_session.onConnectedChanged(true);
    Strings events;
    QObject::connect(&m_session, &DeckSession::problemOccurred,
                     [&](DeckProblem) { events.push_back("problem"); });
    QObject::connect(&m_session, &DeckSession::dpiStageReported, [&] {
        events.push_back("stage " + std::to_string(m_session.displayed().DPI));
    });
    QObject::connect(&m_session, &DeckSession::deviceReported,
                     [&](bool present) { events.push_back(present ? "mouse" : "no mouse"); });
    QObject::connect(&m_session, &DeckSession::comeForwardRequested,
                     [&] { events.push_back("forward"); });
    QObject::connect(&m_session, &DeckSession::closeRequested, [&] { events.push_back("close"); });

    EXPECT_EQ(m_session.apply(), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !m_agent->calls().empty(); }));
    m_session.onDpiStageChangedOnMouse(3);
    m_session.whenIdle([&] { events.push_back("when idle"); });
    m_session.onConnectedChanged(false);
    m_session.requestComeForward();
    m_session.onDpiStageChangedOnMouse(1);
    m_session.requestClose();
    EXPECT_TRUE(events.empty()) << "nothing is handled while the request waits";
    EXPECT_TRUE(m_session.devicePresent());

    // The agent leaves: its leaving is told too, after what waited.
    m_agent->leave();
    ASSERT_TRUE(waitUntil([&] { return events.size() == 8; }));
    EXPECT_EQ(events, (Strings{"problem", "stage 3", "when idle", "no mouse", "forward", "stage 1",
                               "close", "no mouse"}));
    EXPECT_EQ(m_problems, std::vector<DeckProblem>{DeckProblem::AgentNoAnswer});
}

// On a first run the data folder appears only with the agent's read-back; changes made in it
// by another program (tunectl's notices switch) are told from then on.
TEST(SessionFirstRun, ChangesInTheDataFolderAreToldOnceItExists) {
    test::TempDir home;
    const fs::path data = home / "not yet";
    AgentClient client;
    DeckSession session(data, client);
    session.load();
    QSignalSpy changes(&session, &DeckSession::dataFolderChanged);
    fs::create_directories(data / "MacroDB");
    session.onReadBackFinished();
    ASSERT_TRUE(NoticeSettings(data).setMouseChanges(false));
    EXPECT_TRUE(waitUntil([&] { return !changes.isEmpty(); }));
}

TEST_F(Session, WhenIdleRunsAtOnceWhenNoRequestIsUnderWay) {
    bool ran = false;
    m_session.whenIdle([&] { ran = true; });
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace oblen
