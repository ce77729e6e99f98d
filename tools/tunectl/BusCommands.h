#pragma once

#include "AgentBus.h"
#include "CommandLine.h"

namespace oblen::tunectl {

// "tunectl send|post [--to agent|config|beacon] MSG [WPARAM LPARAM]" and "tunectl status".
int runBusCommand(CommandLine& command, AgentMessageSender& sender);
int runStatus(CommandLine& command, AgentMessageSender& sender);

} // namespace oblen::tunectl
