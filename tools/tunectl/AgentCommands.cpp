#include "tools/tunectl/AgentCommands.h"

#include "platform/BusName.h"
#include "platform/BusNames.h"
#include "tools/tunectl/AgentReplies.h"

#include <QDBusMessage>

namespace oblen::tunectl {

std::optional<QVariantMap> agentProperties() {
    if (!hasOwner(QString::fromLatin1(bus::kAgentService))) {
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    call << QString::fromLatin1(bus::kAgentInterface);
    call.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return qdbus_cast<QVariantMap>(reply.arguments().front());
}

namespace {

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

} // namespace

int runApply(CommandLine& command) {
    if (command.args().size() != 1) {
        return command.usageError("usage: tunectl apply");
    }
    AgentProxy agent = agentProxy();
    return exitCodeOf(command, agent.WriteAll());
}

int runProfile(CommandLine& command) {
    const auto& args = command.args();
    if (args.size() == 3 && args[1] == "activate") {
        const auto profile = parseProfileNumber(args[2]);
        if (!profile) {
            return command.usageError("profile must be 1-5, not '" + args[2] + "'");
        }
        AgentProxy agent = agentProxy();
        return exitCodeOf(command, agent.ActivateProfile(static_cast<uint>(*profile)));
    }
    if (args.size() != 1) {
        return command.usageError("usage: tunectl profile [activate N]");
    }
    const auto properties = agentProperties();
    if (!properties) {
        return command.failure("the agent is not running");
    }
    if (!properties->value(QStringLiteral("Connected")).toBool()) {
        return command.mouseNotWritten("no mouse is connected");
    }
    command.out() << properties->value(QStringLiteral("ActiveProfile")).toUInt() << "\n";
    return kExitOk;
}

int runStatus(CommandLine& command) {
    if (command.args().size() != 1) {
        return command.usageError("usage: tunectl status");
    }
    const auto properties = agentProperties();
    command.out() << "agent: " << (properties ? "running" : "not running") << "\n"
                  << "configuration program: "
                  << (hasOwner(QString::fromLatin1(bus::kDeckService)) ? "running" : "not running")
                  << "\n";
    if (!properties) {
        return kExitOk;
    }
    const auto value = [&](const char* name) {
        return properties->value(QString::fromLatin1(name));
    };
    const bool connected = value("Connected").toBool();
    command.out() << "mouse: " << (connected ? "connected" : "not connected") << "\n";
    if (connected) {
        command.out() << "active profile: " << value("ActiveProfile").toUInt() << "\n"
                      << "DPI stage: " << value("DpiStage").toUInt() << "\n"
                      << "polling rate: " << value("PollingRate").toUInt() << " Hz\n";
    }
    command.out() << "busy: " << yesNo(value("Busy").toBool()) << "\n";
    return kExitOk;
}

} // namespace oblen::tunectl
