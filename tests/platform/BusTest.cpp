// The suite's D-Bus API as its clients use it, against stand-ins on a private session bus
// (dbus-run-session): the agent's replies as the clients read them, requests in order, the
// programs' names, and tunectl's words and old numbers turned into typed calls.
#include "config/macro/MacroDeletion.h"
#include "platform/AgentCalls.h"
#include "platform/AgentProxy.h"
#include "platform/BusName.h"
#include "platform/BusNames.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"
#include "tests/support/FakeAgent.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace oblen {
namespace {

using Strings = std::vector<std::string>;

AgentProxy agent() {
    return AgentProxy(QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
                      QDBusConnection::sessionBus());
}

AgentReply replyTo(const AgentCall& call) {
    AgentProxy proxy = agent();
    return callInOrder(proxy, {call});
}

class Bus : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    }
};

TEST_F(Bus, EachOfTheAgentsAnswersIsReadAsItsReply) {
    const std::pair<const char*, AgentReply> answers[] = {
        {"done", AgentReply::Done},
        {"NoMouse", AgentReply::NoMouse},
        {"MouseNotWritten", AgentReply::MouseNotWritten},
        {"FilesUnreadable", AgentReply::FilesUnreadable},
        {"InvalidArgument", AgentReply::InvalidArgument},
        {"SomethingElse", AgentReply::NoAnswer}};
    for (const auto& [answer, reply] : answers) {
        test::FakeAgent fake(answer);
        ASSERT_TRUE(fake.ready()) << answer;
        EXPECT_EQ(replyTo(AgentCalls::writeAll()), reply) << answer;
    }
    EXPECT_EQ(replyTo(AgentCalls::writeAll()), AgentReply::NotRunning) << "nobody owns the name";
}

TEST_F(Bus, AnAgentThatLeavesWithoutAnsweringIsNoAnswer) {
    test::FakeAgent fake("never");
    ASSERT_TRUE(fake.ready());
    AgentProxy proxy = agent();
    QDBusPendingCall call = proxy.WriteAll();
    ASSERT_TRUE(test::waitUntil([&] { return fake.calls().size() == 1; }));
    fake.leave();
    call.waitForFinished();
    EXPECT_EQ(agentReplyOf(call), AgentReply::NoAnswer);
}

// The calls in the numbering of the files; the API counts profiles and buttons from 1.
TEST_F(Bus, CallsCarryTheirNumbersAsTheApiCountsThem) {
    test::FakeAgent fake;
    ASSERT_TRUE(fake.ready());
    AgentProxy proxy = agent();
    EXPECT_EQ(callInOrder(proxy, {AgentCalls::writeAll(), AgentCalls::activateProfile(0),
                                  AgentCalls::writeLighting(), AgentCalls::writePollingRates(),
                                  AgentCalls::writeButton(4, 8), AgentCalls::uploadMacro(0),
                                  AgentCalls::clearMacroSlot(19)}),
              AgentReply::Done);
    EXPECT_EQ(fake.calls(),
              (Strings{"WriteAll", "ActivateProfile 1", "WriteLighting", "WritePollingRates",
                       "WriteButton 5 9", "UploadMacro 0", "ClearMacroSlot 19"}));
}

TEST_F(Bus, ASecondOwnerOfANameIsRefused) {
    const QString name = QStringLiteral("org.oblen.kx7.Test");
    auto first = BusName::claim(name);
    ASSERT_TRUE(first);
    EXPECT_TRUE(hasOwner(name));
    test::FakeAgent fake;
    EXPECT_TRUE(fake.ready());
    test::FakeAgent second;
    EXPECT_FALSE(second.ready()) << "the agent's name is taken";
    first.reset();
    EXPECT_FALSE(hasOwner(name)) << "given back when the program ends";
}

// Library A, B, C, D and a button of profile 2 playing D; deleting B moves C and D down.
class MacroDeletionTest : public Bus {
  protected:
    MacroDeletionTest() {
        MacroLibrary library(m_dir.path());
        std::filesystem::create_directories(library.folder());
        for (const char* name : {"A", "B", "C", "D"}) {
            MacroDefinition macro;
            macro.name = name;
            EXPECT_EQ(library.writeMacro(macro), MacroLibrary::Result::Done);
        }
        EXPECT_TRUE(library.rewrite({"A", "B", "C", "D"}));
        ProfileSet set;
        ProfileFile::load(set, m_dir.path());
        set.profiles[1].buttons[4].ButtonFunc = 100;
        set.profiles[1].buttons[4].MacroName = std::string("D");
        EXPECT_TRUE(ProfileFile::writeAll(set, m_dir.path()));
    }

    test::TempDir m_dir;
};

TEST_F(MacroDeletionTest, UploadsMovedSlotsThenClearsThenRewritesButtons) {
    test::FakeAgent fake;
    ASSERT_TRUE(fake.ready());
    const MacroDeletion deletion = deleteMacro(m_dir.path(), "B");
    EXPECT_EQ(deletion.library, MacroLibrary::Result::Done);
    AgentProxy proxy = agent();
    EXPECT_EQ(callInOrder(proxy, macroSlotCalls(deletion.changes)), AgentReply::Done);
    EXPECT_EQ(fake.calls(),
              (Strings{"UploadMacro 1", "UploadMacro 2", "ClearMacroSlot 3", "WriteButton 2 5"}));
    EXPECT_EQ(MacroLibrary(m_dir.path()).names(), (Strings{"A", "C", "D"}));
    EXPECT_EQ(deleteMacro(m_dir.path(), "Z").library, MacroLibrary::Result::NotFound);
}

TEST_F(MacroDeletionTest, StopsAtTheFirstWriteTheMouseDidNotTake) {
    const auto changes = planMacroSlotChanges({"A", "B", "C"}, {"A", "C", ""}, ProfileSet{});
    for (const char* answer : {"NoMouse", "MouseNotWritten"}) {
        test::FakeAgent fake(answer);
        ASSERT_TRUE(fake.ready());
        AgentProxy proxy = agent();
        EXPECT_NE(callInOrder(proxy, macroSlotCalls(changes)), AgentReply::Done) << answer;
        EXPECT_EQ(fake.calls(), Strings{"UploadMacro 1"}) << answer;
    }
    AgentProxy proxy = agent();
    EXPECT_EQ(callInOrder(proxy, macroSlotCalls(changes)), AgentReply::NotRunning);
}

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

Outcome tunectl(const std::string& args, const std::filesystem::path& home) {
    const auto out = home / "out", err = home / "err";
    const std::string command = "env HOME='" + home.string() + "' " OBLEN_TUNECTL " " + args +
                                " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::readText(out), test::readText(err)};
}

// Scripts written for the old numbers keep working: each number is the typed call that does
// the same, with the old answers and exit codes.
TEST_F(Bus, TunectlTurnsTheOldNumbersIntoTypedCalls) {
    test::TempDir home;
    const auto data = home / "Documents" / "Oblen KX7 Gaming Mouse";
    ProfileSet set;
    ProfileFile::load(set, data);
    set.GroupID = 3;
    std::filesystem::create_directories(data);
    ASSERT_TRUE(ProfileFile::writeAll(set, data));
    struct Case {
        const char* args;
        const char* call; // "" for none
        int exitCode;
        const char* out;
    };
    const Case cases[] = {
        {"send 1246", "WriteAll", 0, "0\n"},
        {"send 1250", "ActivateProfile 4", 0, "0\n"}, // the files' active profile
        {"send 1251", "WriteLighting", 0, "0\n"},
        {"send 1247", "WritePollingRates", 0, "0\n"},
        {"send 5396 3 0", "UploadMacro 3", 0, "0\n"},
        {"send 5396 14 1", "ClearMacroSlot 14", 0, "0\n"},
        {"send 5398 2 7", "WriteButton 3 8", 0, "0\n"},
        {"send 2027 0xFFFE 0", "DeviceNotice 65534", 0, "0\n"},
        {"send 1196", "", 0, "0\n"},
        {"send 9999 1 2", "", 0, "0\n"},
        {"post 5396 1 0", "UploadMacro 1", 0, ""},
        {"apply", "WriteAll", 0, ""},
        {"profile activate 5", "ActivateProfile 5", 0, ""},
        {"send --to config 1245", "", 2, ""},
        {"send --to mars 1", "", 2, ""},
        {"send 12x", "", 2, ""},
        {"send 1 2", "", 2, ""},
        {"send -- -1", "", 2, ""},
        {"profile activate 6", "", 2, ""},
        {"post --to beacon 16", "", 1, ""}, // no beacon runs
        {"send --to config 16", "", 1, ""},
    };
    test::FakeAgent fake;
    ASSERT_TRUE(fake.ready());
    for (const Case& c : cases) {
        const auto before = fake.calls().size();
        const Outcome run = tunectl(c.args, home.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.args;
        const bool called = std::string(c.call).empty();
        ASSERT_TRUE(test::waitUntil([&] {
            return fake.calls().size() == before + (called ? 0 : 1);
        })) << c.args;
        if (!called) {
            EXPECT_EQ(fake.calls().back(), c.call) << c.args;
        }
    }
}

// Requests the mouse did not take: the old answer 1 with exit code 3, and the typed verbs say
// why on one line.
TEST_F(Bus, TunectlTellsWhatTheAgentAnswered) {
    test::TempDir home;
    {
        test::FakeAgent fake("NoMouse");
        ASSERT_TRUE(fake.ready());
        EXPECT_EQ(tunectl("send 1251", home.path()).out, "1\n");
        for (const char* args : {"send 1251", "apply", "profile activate 2"}) {
            const Outcome run = tunectl(args, home.path());
            EXPECT_EQ(run.exitCode, 3) << args;
            EXPECT_NE(run.err.find("the fake agent's answer"), std::string::npos) << run.err;
        }
    }
    {
        test::FakeAgent fake("FilesUnreadable");
        ASSERT_TRUE(fake.ready());
        EXPECT_EQ(tunectl("apply", home.path()).exitCode, 1);
    }
    for (const char* args : {"send 1246", "apply", "profile", "profile activate 1", "watch"}) {
        const Outcome run = tunectl(args, home.path());
        EXPECT_EQ(run.exitCode, 1) << args;
        EXPECT_EQ(run.err, "tunectl: the agent is not running\n") << args;
    }
    const Outcome status = tunectl("status", home.path());
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_EQ(status.out, "agent: not running\nconfiguration program: not running\n");
}

// An import puts the new steps into the mouse as the editor's import does; a deletion moves
// the later macros down there too.
TEST_F(Bus, TunectlBringsTheMouseInLineWithTheMacroLibrary) {
    test::TempDir home;
    const auto file = home / "Reload.QLDB";
    MacroDefinition macro;
    macro.name = "Reload";
    macro.setStep(0, MacroEvent::keyPress(4));
    macro.setStep(1, MacroEvent::keyRelease(4));
    macro.count = 2;
    ASSERT_TRUE(MacroFile::write(macro, file, IniTransaction::Start::Export));
    test::FakeAgent fake;
    ASSERT_TRUE(fake.ready());
    EXPECT_EQ(tunectl("macros import '" + file.string() + "'", home.path()).exitCode, 0);
    EXPECT_EQ(tunectl("macros import '" + file.string() + "'", home.path()).exitCode, 0)
        << "the same name again: its slot is uploaded again";
    EXPECT_EQ(fake.calls(), (Strings{"UploadMacro 0", "UploadMacro 0"}));
    EXPECT_EQ(tunectl("macros delete Reload", home.path()).exitCode, 0);
    EXPECT_EQ(fake.calls().back(), "ClearMacroSlot 0");
}

TEST_F(Bus, TunectlAddressesTheConfigurationProgramAndTheBeacon) {
    test::TempDir home;
    test::FakeWindow deck(test::FakeWindow::Program::Deck);
    test::FakeWindow beacon(test::FakeWindow::Program::Beacon);
    ASSERT_TRUE(deck.ready() && beacon.ready());
    EXPECT_EQ(tunectl("send --to config 6 1 0", home.path()).exitCode, 0);
    EXPECT_EQ(tunectl("send --to config 6 0 0", home.path()).exitCode, 0)
        << "answered, nothing done";
    EXPECT_EQ(tunectl("post --to config 16", home.path()).exitCode, 0);
    EXPECT_EQ(tunectl("send --to beacon 16", home.path()).exitCode, 0);
    EXPECT_EQ(tunectl("send --to config 5397 9 2", home.path()).exitCode, 2)
        << "the configuration program follows the agent's signals now";
    ASSERT_TRUE(test::waitUntil([&] { return deck.calls().size() == 2; }));
    EXPECT_EQ(deck.calls(), (Strings{"Activate", "Close"}));
    EXPECT_EQ(beacon.calls(), Strings{"Close"});
}

} // namespace
} // namespace oblen

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
