#pragma once

#include "CommandLine.h"

namespace oblen::tunectl {

// The agent's API in words: "tunectl apply", "tunectl profile [activate N]" and
// "tunectl status".
int runApply(CommandLine& command);
int runProfile(CommandLine& command);
int runStatus(CommandLine& command);

} // namespace oblen::tunectl
