#pragma once

#include "tools/tunectl/CommandLine.h"

namespace oblen::tunectl {

// "tunectl profiles show|reset|export|import ...": the profile files as the configuration
// program's commands change them. A profile file that is there but cannot be read is named,
// and nothing is shown or written.
int runProfileCommand(CommandLine& command);

} // namespace oblen::tunectl
