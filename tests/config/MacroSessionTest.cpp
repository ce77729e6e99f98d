// The editor's work with the library and the agent: files first, then the messages, for the
// slots and buttons concerned.
#include "MacroSession.h"
#include "MacroFile.h"
#include "ProfileFile.h"
#include "RecordingAgent.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using Notice = MacroSession::Notice;
using Strings = std::vector<std::string>;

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
        // What the agent finds in the macro's file when a message comes.
        m_agent.probe = [this] {
            MacroDefinition read;
            MacroFile::read(read, *m_library.macroPath("Build"));
            return std::to_string(read.count) + " steps, repeat " + std::to_string(read.loopTime);
        };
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

    test::TempDir m_dir;
    MacroLibrary m_library{m_dir.path()};
    test::RecordingAgent m_agent;
    AgentClient m_client{m_agent};
    MacroSession m_session{m_dir.path(), m_client};
};

TEST_F(MacroSessionTest, ASaveWritesTheFileThenTellsTheAgentWhatTheNoticeSays) {
    struct Case {
        Notice notice;
        Strings messages;
    };
    const Case cases[] = {
        {Notice::None, {}},
        {Notice::Upload, {"5396 1 0"}},
        {Notice::Buttons, {"5398 0 3", "5398 4 8"}},
        {Notice::UploadAndButtons, {"5396 1 0", "5398 0 3", "5398 4 8"}},
    };
    int loopTime = 1;
    for (const Case& c : cases) {
        m_agent.messages.clear();
        m_agent.seen.clear();
        ++loopTime;
        ASSERT_TRUE(m_session.save(build(loopTime), c.notice));
        EXPECT_EQ(m_agent.messages, c.messages) << static_cast<int>(c.notice);
        for (const std::string& seen : m_agent.seen) {
            EXPECT_EQ(seen, "2 steps, repeat " + std::to_string(loopTime)) << "written first";
        }
    }
    EXPECT_EQ(m_session.load("Build"), build(loopTime));
}

TEST_F(MacroSessionTest, AFileThatCannotBeWrittenIsReportedAndNothingIsSent) {
    const fs::path file = *m_library.macroPath("Build");
    fs::remove(file);
    fs::create_directory(file); // nothing can replace it
    EXPECT_FALSE(m_session.save(build(3), Notice::UploadAndButtons));
    EXPECT_TRUE(m_agent.messages.empty());
}

TEST_F(MacroSessionTest, WithoutTheAgentTheFileIsStillWritten) {
    m_agent.present = false;
    ASSERT_TRUE(m_session.save(build(4), Notice::UploadAndButtons));
    EXPECT_EQ(m_session.load("Build").loopTime, 4);
}

TEST_F(MacroSessionTest, AnImportedMacroGoesIntoTheMouseInTheSlotItGetsOrKeeps) {
    const fs::path exported = m_dir / "Jump.QLDB";
    ASSERT_TRUE(m_session.exportMacro(build(5), exported));
    MacroLibrary::Import replaced = m_session.importFile(exported);
    EXPECT_EQ(replaced.result, MacroLibrary::Result::Done);
    EXPECT_TRUE(replaced.replaced);
    EXPECT_EQ(m_agent.messages, Strings{"5396 2 0"}) << "Jump keeps slot 2";
    EXPECT_EQ(m_session.load("Jump").count, 2);

    m_agent.messages.clear();
    fs::copy_file(exported, m_dir / "Crouch.QLDB");
    EXPECT_EQ(m_session.importFile(m_dir / "Crouch.QLDB").slot, 3);
    EXPECT_EQ(m_agent.messages, Strings{"5396 3 0"}) << "a new name, the first free slot";

    m_agent.messages.clear();
    test::writeText(m_dir / "Other.QLDB", "not a macro\n");
    EXPECT_EQ(m_session.importFile(m_dir / "Other.QLDB").result, MacroLibrary::Result::NotAMacro);
    EXPECT_TRUE(m_agent.messages.empty());
}

TEST_F(MacroSessionTest, DeletingMovesTheLaterMacrosDownInTheMouseToo) {
    const MacroDeletion deletion = m_session.remove("Reload");
    EXPECT_EQ(deletion.library, MacroLibrary::Result::Done);
    EXPECT_EQ(m_agent.messages,
              (Strings{"5396 0 0", "5396 1 0", "5396 2 1", "5398 0 3", "5398 2 1", "5398 4 8"}));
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
