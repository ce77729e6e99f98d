#include "config/session/AgentClient.h"

#include "platform/AgentProxy.h"
#include "platform/BusName.h"
#include "platform/BusNames.h"
#include "settings/PollingRate.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <utility>

namespace oblen {
namespace {

int index(uint counted) {
    return static_cast<int>(counted) - 1;
}

} // namespace

AgentClient::AgentClient(QObject* parent)
    : QObject(parent), m_agent(std::make_unique<AgentProxy>(QString::fromLatin1(bus::kAgentService),
                                                            QString::fromLatin1(bus::kAgentPath),
                                                            QDBusConnection::sessionBus())),
      m_watcher(QString::fromLatin1(bus::kAgentService), QDBusConnection::sessionBus(),
                QDBusServiceWatcher::WatchForRegistration |
                    QDBusServiceWatcher::WatchForUnregistration) {
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this,
            &AgentClient::onAgentRegistered);
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &AgentClient::agentVanished);
    m_startWait.setSingleShot(true);
    m_startWait.setInterval(kStartWait);
    connect(&m_startWait, &QTimer::timeout, this, [this] {
        if (auto then = std::exchange(m_whenStarted, {})) {
            then();
        }
    });
    connect(m_agent.get(), &AgentProxy::ProfileChangedOnMouse, this,
            [this](uint profile) { emit profileChangedOnMouse(index(profile)); });
    connect(m_agent.get(), &AgentProxy::DpiStageChangedOnMouse, this,
            [this](uint stage) { emit dpiStageChangedOnMouse(index(stage)); });
    connect(m_agent.get(), &AgentProxy::PollingRateChangedOnMouse, this, [this](uint rate) {
        emit pollingRateChangedOnMouse(pollingRateCode(static_cast<int>(rate)));
    });
    connect(m_agent.get(), &AgentProxy::LightingChangedOnMouse, this,
            [this](uint mode) { emit lightingChangedOnMouse(static_cast<int>(mode)); });
    connect(m_agent.get(), &AgentProxy::ReadBackFinished, this, &AgentClient::readBackFinished);
    connect(m_agent.get(), &AgentProxy::PointerSpeedTakenOver, this,
            [this](uint speed) { emit pointerSpeedTakenOver(static_cast<int>(speed)); });
    QDBusConnection::sessionBus().connect(
        QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
        this, SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
}

AgentClient::~AgentClient() = default;

bool AgentClient::isRunning() const {
    return hasOwner(QString::fromLatin1(bus::kAgentService));
}

void AgentClient::fetchFocusState() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    call << QString::fromLatin1(bus::kAgentInterface);
    call.setAutoStartService(false);
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QVariantMap> reply = *finished;
                if (reply.isValid()) {
                    tellFocus(reply.value());
                }
            });
}

void AgentClient::request(std::vector<AgentCall> calls, Done done, WhenNotRunning whenNotRunning) {
    m_batches.push_back({std::move(calls), std::move(done), whenNotRunning});
    if (!m_running) {
        m_running = true;
        emit busyChanged(true);
        runNext();
    }
}

void AgentClient::runNext() {
    callFrom(0);
}

void AgentClient::callFrom(std::size_t index) {
    const Batch& batch = m_batches.front();
    if (index == batch.calls.size()) {
        finish(AgentReply::Done);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(batch.calls[index](*m_agent), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, index](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                answered(index, agentReplyOf(*finished));
            });
}

void AgentClient::answered(std::size_t index, AgentReply reply) {
    Batch& batch = m_batches.front();
    if (reply == AgentReply::Done) {
        callFrom(index + 1);
    } else if (reply == AgentReply::NotRunning && m_start &&
               batch.whenNotRunning == WhenNotRunning::StartAgent && !batch.startTried) {
        batch.startTried = true;
        startAgentThen([this, index] { callFrom(index); });
    } else {
        finish(reply);
    }
}

void AgentClient::startAgentThen(std::function<void()> then) {
    emit startingAgent();
    m_whenStarted = std::move(then);
    m_startWait.start();
    m_start();
    // It may have come up between the call that missed it and the watch.
    if (isRunning()) {
        onAgentRegistered();
    }
}

void AgentClient::onAgentRegistered() {
    emit agentAppeared();
    readConnected();
    m_startWait.stop();
    if (auto then = std::exchange(m_whenStarted, {})) {
        then();
    }
}

// A new agent tells no change of its connection when it finds no mouse, and the flag it left
// may be stale: ask it what it has.
void AgentClient::readConnected() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(bus::kAgentInterface) << QStringLiteral("Connected");
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                if (reply.isValid()) {
                    emit connectedChanged(reply.value().variant().toBool());
                }
            });
}

void AgentClient::finish(AgentReply reply) {
    Batch batch = std::move(m_batches.front());
    m_batches.pop_front();
    if (!m_batches.empty()) {
        runNext();
        if (batch.done) {
            batch.done(reply);
        }
        return;
    }
    // The window takes input again before the outcome is told: a warning must be answerable.
    m_running = false;
    emit busyChanged(false);
    if (batch.done) {
        batch.done(reply);
    }
    emit idle();
}

void AgentClient::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                      const QStringList&) {
    if (interface != QLatin1String(bus::kAgentInterface)) {
        return;
    }
    const auto connected = changed.find(QStringLiteral("Connected"));
    if (connected != changed.end()) {
        emit connectedChanged(connected->toBool());
    }
    const auto profile = changed.find(QStringLiteral("ActiveProfile"));
    if (profile != changed.end() && profile->toUInt() != 0) {
        emit activeProfileChanged(index(profile->toUInt()));
    }
    tellFocus(changed);
}

void AgentClient::tellFocus(const QVariantMap& properties) {
    const auto backend = properties.find(QStringLiteral("FocusBackend"));
    const auto problem = properties.find(QStringLiteral("FocusProblem"));
    if (backend != properties.end() || problem != properties.end()) {
        if (backend != properties.end()) {
            m_focusBackend = backend->toString();
        }
        if (problem != properties.end()) {
            m_focusProblem = problem->toString();
        }
        emit focusStateChanged(m_focusBackend, m_focusProblem);
    }
    const auto focused = properties.find(QStringLiteral("FocusedApplication"));
    if (focused != properties.end()) {
        emit focusedApplicationChanged(focused->toString());
    }
}

} // namespace oblen

#include "moc_AgentClient.cpp"
