#include "tools/tunectl/AgentReplies.h"

#include "platform/AgentReply.h"
#include "platform/BusNames.h"

namespace oblen::tunectl {

AgentProxy agentProxy() {
    return AgentProxy(QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
                      QDBusConnection::sessionBus());
}

int exitCodeOf(CommandLine& command, QDBusPendingCall call) {
    call.waitForFinished();
    const std::string message = call.error().message().toStdString();
    switch (agentReplyOf(call)) {
    case AgentReply::Done:
        return kExitOk;
    case AgentReply::NotRunning:
        return command.failure("the agent is not running");
    case AgentReply::NoAnswer:
        return command.failure("the agent did not answer: " + message);
    case AgentReply::FilesUnreadable:
        return command.failure(message);
    case AgentReply::InvalidArgument:
        return command.usageError(message);
    case AgentReply::NoMouse:
    case AgentReply::MouseNotWritten:
        return command.mouseNotWritten(message);
    }
    return kExitFailed;
}

} // namespace oblen::tunectl
