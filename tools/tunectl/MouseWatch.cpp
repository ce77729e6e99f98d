#include "tools/tunectl/MouseWatch.h"

#include "platform/BusName.h"
#include "platform/BusNames.h"
#include "platform/TerminationSignals.h"
#include "tools/tunectl/AgentReplies.h"
#include "tools/tunectl/JsonOutput.h"

#include <QCoreApplication>
#include <ostream>

namespace oblen::tunectl {

MouseWatch::MouseWatch(CommandLine& command, Format format)
    : m_command(command), m_format(format), m_agent(agentProxy()) {}

bool MouseWatch::start() {
    connect(&m_agent, &AgentProxy::ProfileChangedOnMouse, this,
            [this](uint profile) { print("profile", "profile", profile); });
    connect(&m_agent, &AgentProxy::DpiStageChangedOnMouse, this,
            [this](uint stage) { print("dpi-stage", "stage", stage); });
    connect(&m_agent, &AgentProxy::PollingRateChangedOnMouse, this,
            [this](uint rate) { print("polling-rate", "rate", rate); });
    connect(&m_agent, &AgentProxy::LightingChangedOnMouse, this,
            [this](uint mode) { print("lighting", "mode", mode); });
    connect(&m_agent, &AgentProxy::ReadBackFinished, this, [this] { print("read-back"); });
    QDBusConnection::sessionBus().connect(
        QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
        this, SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    // A round trip to the bus daemon: it has taken the subscriptions made before it, so no
    // change that comes after this answer is missed.
    if (!hasOwner(QString::fromLatin1(bus::kAgentService))) {
        m_command.failure("the agent is not running");
        return false;
    }
    return true;
}

void MouseWatch::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                     const QStringList&) {
    const auto connected = changed.find(QStringLiteral("Connected"));
    if (interface == QLatin1String(bus::kAgentInterface) && connected != changed.end()) {
        print(connected->toBool() ? "connected" : "disconnected");
    }
}

void MouseWatch::print(const char* event, const char* key, uint value) {
    std::ostream& out = m_command.out();
    if (m_format == Format::Json) {
        QJsonObject line{{"event", event}};
        if (key != nullptr) {
            line.insert(QLatin1StringView(key), qint64(value));
        }
        out << compactJson(line);
    } else {
        out << event;
        if (key != nullptr) {
            out << ' ' << value;
        }
    }
    // Each line as it happens: a script reading the pipe must not wait for a buffer to fill.
    out << std::endl;
}

int runWatch(CommandLine& command) {
    const auto& args = command.args();
    if (args.size() > 2 || (args.size() == 2 && args[1] != "--json")) {
        return command.usageError("usage: tunectl watch [--json]");
    }
    MouseWatch watch(command,
                     args.size() == 2 ? MouseWatch::Format::Json : MouseWatch::Format::Text);
    if (!watch.start()) {
        return kExitFailed;
    }
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    QCoreApplication::exec();
    return kExitOk;
}

} // namespace oblen::tunectl

#include "moc_MouseWatch.cpp"
