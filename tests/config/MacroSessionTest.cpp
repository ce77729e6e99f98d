// The editor's work with the library and the agent: files first, then the calls, for the
// slots and buttons concerned, against a fake agent on the test's own bus.
#include "config/macro/MacroSession.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"
#include "tests/support/FakeAgent.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <mutex>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using Notice = MacroSession::Notice;
using Strings = std::vector<std::string>;
using test::waitUntil;

class MacroSessionTest : public ::testing::Test {
  protected:
    MacroSessionTest() {
        fs::create_directories(m_library.folder());
        for (const char* name : {"Reload", "Build", "Jump"}) {
            EXPECT_EQ(m_library.create(name), MacroLibrary::Result::Done);
        }
        ProfileSet set;
        ProfileFile::load(set, m_dir.path());
        assign(set, 0, 3, "Build");
        assign(set, 4, 8, "Build");
        assign(set, 2, 1, "Jump");
        set.profiles[1].buttons[5].MacroName = "Build"; // a name left from a macro once assigned
        EXPECT_TRUE(ProfileFile::writeAll(set, m_dir.path()));
        EXPECT_TRUE(m_agent.ready());
        // What the agent finds in the macro's file when a call comes.
        m_agent.setProbe([this](const std::string&) {
            MacroDefinition read;
            MacroFile::read(read, *MacroLibrary(m_dir.path()).macroPath("Build"));
            std::lock_guard lock(m_mutex);
            m_seen.push_back(std::to_string(read.count) + " steps, repeat " +
                             std::to_string(read.loopTime));
        });
    }
    static void assign(ProfileSet& set, int profile, int button, const char* macro) {
        set.profiles[profile].buttons[button].ButtonFunc = 100;
        set.profiles[profile].buttons[button].MacroName = macro;
    }
    static MacroDefinition build(int loopTime) {
        MacroDefinition macro;
        macro.name = "Build";
        macro.setStep(0, MacroEvent::keyPress(4));
        macro.setStep(1, MacroEvent::keyRelease(4));
        macro.count = 2;
        macro.loopType = 0;
        macro.loopTime = loopTime;
        return macro;
    }

    // The calls the agent got since the last look, once it has answered them.
    Strings newCalls() {
        EXPECT_TRUE(waitUntil([this] { return !m_client.busy(); }));
        const Strings all = m_agent.calls();
        Strings added(all.begin() + static_cast<std::ptrdiff_t>(m_callsSeen), all.end());
        m_callsSeen = all.size();
        return added;
    }
    Strings seen() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_seen, {});
    }

    test::TempDir m_dir;
    MacroLibrary m_library{m_dir.path()};
    std::mutex m_mutex;
    Strings m_seen; // by the agent's probe
    test::FakeAgent m_agent;
    AgentClient m_client;
    MacroSession m_session{m_dir.path(), m_client};
    std::size_t m_callsSeen = 0;
};

TEST_F(MacroSessionTest, ASaveWritesTheFileThenTellsTheAgentWhatTheNoticeSays) {
    struct Case {
        Notice notice;
        Strings calls;
    };
    const Case cases[] = {
        {Notice::None, {}},
        {Notice::Upload, {"UploadMacro 1"}},
        {Notice::Buttons, {"WriteButton 1 4", "WriteButton 5 9"}},
        {Notice::UploadAndButtons, {"UploadMacro 1", "WriteButton 1 4", "WriteButton 5 9"}},
    };
    int loopTime = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.notice));
        ++loopTime;
        ASSERT_TRUE(m_session.save(build(loopTime), c.notice));
        EXPECT_EQ(m_client.busy(), !c.calls.empty()) << "asked without waiting";
        EXPECT_EQ(newCalls(), c.calls);
        EXPECT_EQ(seen(), Strings(c.calls.size(), "2 steps, repeat " + std::to_string(loopTime)))
            << "written first";
    }
    EXPECT_EQ(m_session.load("Build"), build(loopTime));
}

TEST_F(MacroSessionTest, AFileThatCannotBeWrittenIsReportedAndNothingIsSent) {
    const fs::path file = *m_library.macroPath("Build");
    fs::remove(file);
    fs::create_directory(file); // nothing can replace it
    EXPECT_FALSE(m_session.save(build(3), Notice::UploadAndButtons));
    EXPECT_FALSE(m_client.busy());
    EXPECT_TRUE(newCalls().empty());
}

TEST_F(MacroSessionTest, WithoutTheAgentTheFileIsStillWritten) {
    m_agent.leave();
    ASSERT_TRUE(m_session.save(build(4), Notice::UploadAndButtons));
    EXPECT_TRUE(waitUntil([this] { return !m_client.busy(); }));
    EXPECT_EQ(m_session.load("Build").loopTime, 4);
}

TEST_F(MacroSessionTest, AnImportedMacroGoesIntoTheMouseInTheSlotItGetsOrKeeps) {
    const fs::path exported = m_dir / "Jump.QLDB";
    ASSERT_TRUE(m_session.exportMacro(build(5), exported));
    MacroLibrary::Import replaced = m_session.importFile(exported);
    EXPECT_EQ(replaced.result, MacroLibrary::Result::Done);
    EXPECT_TRUE(replaced.replaced);
    EXPECT_EQ(newCalls(), Strings{"UploadMacro 2"}) << "Jump keeps slot 2";
    EXPECT_EQ(m_session.load("Jump").count, 2);

    fs::copy_file(exported, m_dir / "Crouch.QLDB");
    EXPECT_EQ(m_session.importFile(m_dir / "Crouch.QLDB").slot, 3);
    EXPECT_EQ(newCalls(), Strings{"UploadMacro 3"}) << "a new name, the first free slot";

    test::writeText(m_dir / "Other.QLDB", "not a macro\n");
    EXPECT_EQ(m_session.importFile(m_dir / "Other.QLDB").result, MacroLibrary::Result::NotAMacro);
    EXPECT_TRUE(newCalls().empty());
}

TEST_F(MacroSessionTest, DeletingMovesTheLaterMacrosDownInTheMouseToo) {
    const MacroDeletion deletion = m_session.remove("Reload");
    EXPECT_EQ(deletion.library, MacroLibrary::Result::Done);
    EXPECT_EQ(newCalls(), (Strings{"UploadMacro 0", "UploadMacro 1", "ClearMacroSlot 2",
                                   "WriteButton 1 4", "WriteButton 3 2", "WriteButton 5 9"}));
    EXPECT_EQ(m_session.names(), (Strings{"Build", "Jump"}));
    EXPECT_FALSE(fs::exists(m_dir / "MacroDB" / "Reload.QLMACRO"));
}

TEST_F(MacroSessionTest, AMacroWhoseStepsCannotBeReadShowsNone) {
    IniTransaction file(*m_library.macroPath("Jump"));
    file.WriteInt("Setting", "Count", 2);
    file.WriteText("Setting", "MacroSetting_0", "840400040400");
    ASSERT_TRUE(file.commit());
    const MacroDefinition jump = m_session.load("Jump");
    EXPECT_EQ(jump.name, "Jump");
    EXPECT_EQ(jump.count, 0);
    EXPECT_EQ(jump.events, MacroBlock{});
}

} // namespace
} // namespace oblen
