#pragma once

#include "tools/tunectl/CommandLine.h"

#include <QVariantMap>
#include <optional>

namespace oblen::tunectl {

// The agent's API in words: "tunectl apply", "tunectl profile [activate N]" and
// "tunectl status".
int runApply(CommandLine& command);
int runProfile(CommandLine& command);
int runStatus(CommandLine& command);

// The agent's properties, or nothing when it does not run (or did not answer).
std::optional<QVariantMap> agentProperties();

} // namespace oblen::tunectl
