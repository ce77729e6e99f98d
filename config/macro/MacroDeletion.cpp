#include "config/macro/MacroDeletion.h"

#include "settings/ProfileFile.h"

namespace oblen {

std::vector<AgentCall> macroSlotCalls(const MacroSlotChanges& changes) {
    std::vector<AgentCall> calls;
    for (const int slot : changes.uploads) {
        calls.push_back(AgentCalls::uploadMacro(slot));
    }
    for (const int slot : changes.clears) {
        calls.push_back(AgentCalls::clearMacroSlot(slot));
    }
    for (const auto& [profile, button] : changes.buttons) {
        calls.push_back(AgentCalls::writeButton(profile, button));
    }
    return calls;
}

MacroDeletion deleteMacro(const std::filesystem::path& dataFolder, std::string_view name) {
    MacroDeletion deletion;
    const auto removal = MacroLibrary(dataFolder).remove(name);
    deletion.library = removal.result;
    if (removal.result != MacroLibrary::Result::Done) {
        return deletion;
    }
    ProfileSet profiles;
    ProfileFile::load(profiles, dataFolder);
    deletion.changes = planMacroSlotChanges(removal.before, removal.after, profiles);
    return deletion;
}

} // namespace oblen
