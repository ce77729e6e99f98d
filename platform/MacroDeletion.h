#pragma once

#include "AgentBus.h"
#include "MacroLibrary.h"
#include "MacroSlotChanges.h"

#include <filesystem>
#include <string_view>

namespace oblen {

// Deleting a macro as both the command-line tool and the macro editor do it: the library
// drops every entry of the name and its file, then the agent brings the mouse in line, so
// that no button plays a deleted macro: 5396 for each slot whose macro moved (upload), 5396
// with lParam 1 for each slot left empty (clear), then 5398 for each button of each profile
// (as the profile files hold them) that plays a moved macro or the deleted one (the agent
// writes the latter as no function).
struct MacroDeletion {
    MacroLibrary::Result library = MacroLibrary::Result::Done;
    MacroSlotChanges changes;
    // False when the agent is missing, did not answer or answered that the mouse was not
    // written; the messages stop at the first such answer.
    bool mouseUpdated = false;
};

MacroDeletion deleteMacro(const std::filesystem::path& dataFolder, std::string_view name,
                          AgentMessageSender& agent);

// Sends the messages for changes to the agent, in the order above; true when every one was
// answered kAnswerDone.
bool sendMacroSlotChanges(const MacroSlotChanges& changes, AgentMessageSender& agent);

} // namespace oblen
