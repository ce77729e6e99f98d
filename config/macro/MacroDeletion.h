#pragma once

#include "platform/AgentCalls.h"
#include "settings/MacroLibrary.h"
#include "settings/MacroSlotChanges.h"

#include <filesystem>
#include <string_view>

namespace oblen {

// Deleting a macro as both the command-line tool and the macro editor do it: the library
// drops every entry of the name and its file; then the agent must bring the mouse in line, so
// that no button plays a deleted macro (macroSlotCalls): the buttons that played the deleted
// macro are written again too, and the agent writes them as no function.
struct MacroDeletion {
    MacroLibrary::Result library = MacroLibrary::Result::Done;
    MacroSlotChanges changes;
};

MacroDeletion deleteMacro(const std::filesystem::path& dataFolder, std::string_view name);

// The agent's requests for changes, in order: an upload for each slot whose macro moved, a
// clear for each slot left empty, then a write of each button (as the profile files hold
// them) that plays a moved macro.
std::vector<AgentCall> macroSlotCalls(const MacroSlotChanges& changes);

} // namespace oblen
