#include "platform/AgentCalls.h"

#include "platform/AgentProxy.h"

namespace oblen {
namespace AgentCalls {
namespace {

uint counted(int index) {
    return static_cast<uint>(index + 1);
}

} // namespace

AgentCall writeAll() {
    return [](AgentProxy& agent) { return agent.WriteAll(); };
}

AgentCall activateProfile(int profile) {
    return [profile](AgentProxy& agent) { return agent.ActivateProfile(counted(profile)); };
}

AgentCall writeLighting() {
    return [](AgentProxy& agent) { return agent.WriteLighting(); };
}

AgentCall writePollingRates() {
    return [](AgentProxy& agent) { return agent.WritePollingRates(); };
}

AgentCall writeButton(int profile, int button) {
    return [profile, button](AgentProxy& agent) {
        return agent.WriteButton(counted(profile), counted(button));
    };
}

AgentCall uploadMacro(int slot) {
    return [slot](AgentProxy& agent) { return agent.UploadMacro(static_cast<uint>(slot)); };
}

AgentCall clearMacroSlot(int slot) {
    return [slot](AgentProxy& agent) { return agent.ClearMacroSlot(static_cast<uint>(slot)); };
}

} // namespace AgentCalls

AgentReply callInOrder(AgentProxy& agent, const std::vector<AgentCall>& calls) {
    for (const AgentCall& call : calls) {
        QDBusPendingCall pending = call(agent);
        pending.waitForFinished();
        const AgentReply reply = agentReplyOf(pending);
        if (reply != AgentReply::Done) {
            return reply;
        }
    }
    return AgentReply::Done;
}

} // namespace oblen
