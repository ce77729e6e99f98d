#pragma once

#include "tools/tunectl/CommandLine.h"

namespace oblen::tunectl {

// "tunectl apps [add ID N | remove ID | default N|none | on | off | focus]": the rules by which
// the mouse's profile follows the focused application, in AppProfiles.ini, and the focused
// application as the agent sees it.
int runAppCommand(CommandLine& command);

} // namespace oblen::tunectl
