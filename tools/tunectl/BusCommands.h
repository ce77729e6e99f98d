#pragma once

#include "tools/tunectl/CommandLine.h"

namespace oblen::tunectl {

// "tunectl send|post [--to agent|config|beacon] MSG [WPARAM LPARAM]": the numbered messages of
// older scripts, each made as the typed call that does the same.
int runBusCommand(CommandLine& command);

} // namespace oblen::tunectl
