#pragma once

#include "platform/AgentReply.h"

#include <QDBusPendingCall>
#include <functional>
#include <vector>

class AgentProxy;

namespace oblen {

// One request to the agent, made on its proxy; the pending call tells how it went.
using AgentCall = std::function<QDBusPendingCall(AgentProxy&)>;

// The agent's requests as the suite's programs make them. Profiles, buttons and slots count
// from 0 here, as the files number them; the API counts profiles and buttons from 1.
namespace AgentCalls {

AgentCall writeAll();
AgentCall activateProfile(int profile);
AgentCall writeLighting();
AgentCall writePollingRates();
AgentCall writeButton(int profile, int button);
AgentCall uploadMacro(int slot);
AgentCall clearMacroSlot(int slot);

} // namespace AgentCalls

// Makes the calls one after the other, each once the one before has answered, and waits for
// them; it stops at the first that did not end in Done and gives its reply.
AgentReply callInOrder(AgentProxy& agent, const std::vector<AgentCall>& calls);

} // namespace oblen
