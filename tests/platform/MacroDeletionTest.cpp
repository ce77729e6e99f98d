#include "MacroDeletion.h"
#include "MacroFile.h"
#include "ProfileFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

// The agent as the deletion sees it: notes each message and answers it, kAnswerDone unless
// told otherwise from a given message on.
class FakeAgent final : public AgentMessageSender {
  public:
    SendResult send(BusPeer, uint32_t message, int64_t wParam, int64_t lParam) override {
        sent.push_back(std::to_string(message) + " " + std::to_string(wParam) + " " +
                       std::to_string(lParam));
        if (sent.size() >= failFrom) {
            return answerWhenFailing;
        }
        return {SendResult::Status::Answered, kAnswerDone};
    }
    bool post(BusPeer, uint32_t, int64_t, int64_t) override { return false; }
    bool isPresent(BusPeer) override { return true; }

    std::vector<std::string> sent;
    std::size_t failFrom = SIZE_MAX;
    SendResult answerWhenFailing;
};

class MacroDeletionTest : public ::testing::Test {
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
    FakeAgent m_agent;
};

TEST_F(MacroDeletionTest, UploadsMovedSlotsThenClearsThenRewritesButtons) {
    const MacroDeletion deletion = deleteMacro(m_dir.path(), "B", m_agent);
    EXPECT_EQ(deletion.library, MacroLibrary::Result::Done);
    EXPECT_TRUE(deletion.mouseUpdated);
    EXPECT_EQ(m_agent.sent,
              (std::vector<std::string>{"5396 1 0", "5396 2 0", "5396 3 1", "5398 1 4"}));
    EXPECT_EQ(MacroLibrary(m_dir.path()).names(), (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(MacroDeletionTest, StopsAtTheFirstWriteTheMouseDidNotTake) {
    const std::pair<SendResult, const char*> answers[] = {
        {{SendResult::Status::Answered, kAnswerMouseNotWritten}, "no mouse"},
        {{SendResult::Status::NoAnswer}, "no answer"},
        {{SendResult::Status::NoReceiver}, "no agent"}};
    for (const auto& [answer, what] : answers) {
        FakeAgent agent;
        agent.failFrom = 1;
        agent.answerWhenFailing = answer;
        const auto changes = planMacroSlotChanges({"A", "B", "C"}, {"A", "C", ""}, ProfileSet{});
        EXPECT_FALSE(sendMacroSlotChanges(changes, agent)) << what;
        EXPECT_EQ(agent.sent, (std::vector<std::string>{"5396 1 0"})) << what;
    }
    EXPECT_EQ(deleteMacro(m_dir.path(), "Z", m_agent).library, MacroLibrary::Result::NotFound);
    EXPECT_TRUE(m_agent.sent.empty()) << "nothing deleted, nothing sent";
}

} // namespace
} // namespace oblen
