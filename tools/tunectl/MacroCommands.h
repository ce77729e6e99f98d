#pragma once

#include "CommandLine.h"

namespace oblen::tunectl {

// "tunectl macros list|show|import|export|delete ...": the macro library as the macro
// editor changes it.
int runMacroCommand(CommandLine& command);

} // namespace oblen::tunectl
