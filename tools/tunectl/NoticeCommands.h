#pragma once

#include "tools/tunectl/CommandLine.h"

namespace oblen::tunectl {

// "tunectl notices [on|off]": whether the agent shows the changes made on the mouse as desktop
// notices; without a word, which it is.
int runNotices(CommandLine& command);

} // namespace oblen::tunectl
