#pragma once

#include "CommandLine.h"

namespace oblen::tunectl {

// "tunectl profiles show|reset|export|import ...": the profile files as the configuration
// program's commands change them.
int runProfileCommand(CommandLine& command);

} // namespace oblen::tunectl
