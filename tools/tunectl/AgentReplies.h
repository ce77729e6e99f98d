#pragma once

#include "platform/AgentProxy.h"
#include "tools/tunectl/CommandLine.h"

#include <QDBusPendingCall>

namespace oblen::tunectl {

// The agent on the session bus, as the commands address it.
AgentProxy agentProxy();

// Waits for a call to the agent and turns its outcome into tunectl's exit code, with one line
// on standard error when it failed: 1 no agent (or a file it could not read), 2 a number out
// of range, 3 the files are as they are but the mouse does not hold them.
int exitCodeOf(CommandLine& command, QDBusPendingCall call);

} // namespace oblen::tunectl
