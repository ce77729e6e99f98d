#include "MacroDeletion.h"

#include "ProfileFile.h"

namespace oblen {
namespace {

constexpr int64_t kUploadSlot = 0;
constexpr int64_t kClearSlot = 1;

bool done(AgentMessageSender& agent, uint32_t message, int64_t wParam, int64_t lParam) {
    return agent.send(BusPeer::Agent, message, wParam, lParam).answered(kAnswerDone);
}

} // namespace

bool sendMacroSlotChanges(const MacroSlotChanges& changes, AgentMessageSender& agent) {
    for (const int slot : changes.uploads) {
        if (!done(agent, kMsgMacroSlot, slot, kUploadSlot)) {
            return false;
        }
    }
    for (const int slot : changes.clears) {
        if (!done(agent, kMsgMacroSlot, slot, kClearSlot)) {
            return false;
        }
    }
    for (const auto& [profile, button] : changes.buttons) {
        if (!done(agent, kMsgWriteButton, profile, button)) {
            return false;
        }
    }
    return true;
}

MacroDeletion deleteMacro(const std::filesystem::path& dataFolder, std::string_view name,
                          AgentMessageSender& agent) {
    MacroDeletion deletion;
    const auto removal = MacroLibrary(dataFolder).remove(name);
    deletion.library = removal.result;
    if (removal.result != MacroLibrary::Result::Done) {
        return deletion;
    }
    ProfileSet profiles;
    ProfileFile::load(profiles, dataFolder);
    deletion.changes = planMacroSlotChanges(removal.before, removal.after, profiles);
    deletion.mouseUpdated = sendMacroSlotChanges(deletion.changes, agent);
    return deletion;
}

} // namespace oblen
