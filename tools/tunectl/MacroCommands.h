#pragma once

#include "tools/tunectl/CommandLine.h"

namespace oblen::tunectl {

// "tunectl macros list|show|import|export|delete ...": the macro library as the macro
// editor changes it; an import or a deletion also asks the agent to bring the mouse's slots
// in line.
int runMacroCommand(CommandLine& command);

} // namespace oblen::tunectl
