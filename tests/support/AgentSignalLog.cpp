#include "tests/support/AgentSignalLog.h"

#include "platform/AgentProxy.h"
#include "platform/BusName.h"
#include "platform/BusNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <chrono>
#include <thread>

namespace oblen::test {
namespace {

const QString kSignalLogConnection = QStringLiteral("agent-signal-log");

} // namespace

AgentSignalLog::AgentSignalLog() {
    moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        this,
        [this] {
            QDBusConnection bus =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, kSignalLogConnection);
            m_agent = std::make_unique<AgentProxy>(QString::fromLatin1(bus::kAgentService),
                                                   QString::fromLatin1(bus::kAgentPath), bus);
            const auto log = [this](const char* name) {
                return [this, name](uint value) {
                    std::string line = name;
                    line.append(" ").append(std::to_string(value));
                    add(std::move(line));
                };
            };
            connect(m_agent.get(), &AgentProxy::ProfileChangedOnMouse, this,
                    log("ProfileChangedOnMouse"));
            connect(m_agent.get(), &AgentProxy::DpiStageChangedOnMouse, this,
                    log("DpiStageChangedOnMouse"));
            connect(m_agent.get(), &AgentProxy::PollingRateChangedOnMouse, this,
                    log("PollingRateChangedOnMouse"));
            connect(m_agent.get(), &AgentProxy::LightingChangedOnMouse, this,
                    log("LightingChangedOnMouse"));
            connect(m_agent.get(), &AgentProxy::PointerSpeedTakenOver, this,
                    log("PointerSpeedTakenOver"));
            connect(m_agent.get(), &AgentProxy::ReadBackFinished, this,
                    [this] { add("ReadBackFinished"); });
            connect(m_agent.get(), &AgentProxy::ProfileSwitchedForApplication, this,
                    [this](const QString& appId, uint profile) {
                        add(QStringLiteral("ProfileSwitchedForApplication %1 %2")
                                .arg(appId)
                                .arg(profile)
                                .toStdString());
                    });
            bus.connect(QString::fromLatin1(bus::kAgentService),
                        QString::fromLatin1(bus::kAgentPath),
                        QStringLiteral("org.freedesktop.DBus.Properties"),
                        QStringLiteral("PropertiesChanged"), this,
                        SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
            // A round trip: the subscriptions above are in place once it returns.
            bus.interface()->isServiceRegistered(QString::fromLatin1(bus::kAgentService));
        },
        Qt::BlockingQueuedConnection);
}

AgentSignalLog::~AgentSignalLog() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_agent.reset();
            QDBusConnection::disconnectFromBus(kSignalLogConnection);
            moveToThread(m_thread.thread());
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void AgentSignalLog::onPropertiesChanged(const QString&, const QVariantMap& changed,
                                         const QStringList&) {
    for (auto it = changed.begin(); it != changed.end(); ++it) {
        const QString value = it->typeId() == QMetaType::Bool
                                  ? QString::fromLatin1(it->toBool() ? "true" : "false")
                                  : it->toString();
        add((it.key() + QLatin1Char(' ') + value).toStdString());
    }
}

void AgentSignalLog::add(std::string line) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back(std::move(line));
}

std::vector<std::string> AgentSignalLog::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

int AgentSignalLog::count(const std::string& line) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
}

bool AgentSignalLog::waitFor(const std::string& line, int count) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (this->count(line) < count && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return this->count(line) >= count;
}

} // namespace oblen::test

#include "moc_AgentSignalLog.cpp"
