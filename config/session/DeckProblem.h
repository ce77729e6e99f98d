#pragma once

namespace oblen {

// What the user has to be told after a command.
enum class DeckProblem {
    ImportUnreadable,  // the chosen file could not be read
    ImportNotAProfile, // the chosen file holds no exported profile
    ImportRepaired,    // the profile was imported with values replaced (DeckSession says which)
    ExportFailed,      // the chosen file could not be written
    FilesNotWritten,   // a profile file could not be written
    MouseNotWritten,   // the agent answered that the mouse does not hold the files' state
    AgentNoAnswer,     // the agent did not answer
    AgentNotRunning,   // no agent runs, nor could one be started: the files wait for it
};

} // namespace oblen
