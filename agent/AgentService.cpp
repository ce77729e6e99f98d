#include "agent/AgentService.h"

#include "agent/Agent1Adaptor.h"
#include "agent/DeviceWorker.h"
#include "platform/BusNames.h"
#include "platform/PropertiesChanged.h"
#include "settings/AppProfileRules.h"
#include "settings/PollingRate.h"

#include <QDBusConnection>

namespace oblen {
namespace {

// 1-based as the API counts, from the 0-based numbers of the files; 0 for unknown.
uint counted(int index) {
    return index >= 0 ? static_cast<uint>(index + 1) : 0;
}

// The API's 1-based profile or button as the files number it; anything out of range stays
// out of range.
int indexOf(uint counted) {
    return counted == 0 || counted > 1000 ? -1 : static_cast<int>(counted) - 1;
}

int slotOf(uint slot) {
    return slot > 1000 ? -1 : static_cast<int>(slot);
}

QString errorName(RequestOutcome outcome) {
    switch (outcome) {
    case RequestOutcome::NoMouse:
        return QString::fromLatin1(bus::kErrorNoMouse);
    case RequestOutcome::NotWritten:
        return QString::fromLatin1(bus::kErrorMouseNotWritten);
    case RequestOutcome::FilesUnreadable:
        return QString::fromLatin1(bus::kErrorFilesUnreadable);
    case RequestOutcome::InvalidArgument:
    case RequestOutcome::Done:
        break;
    }
    return QString::fromLatin1(bus::kErrorInvalidArgument);
}

QString errorText(RequestOutcome outcome, const QString& unreadable) {
    switch (outcome) {
    case RequestOutcome::FilesUnreadable:
        return QStringLiteral("The profile files were not all read (%1); the mouse was not "
                              "written.")
            .arg(unreadable);
    case RequestOutcome::NoMouse:
        return QStringLiteral("No mouse is connected; the profile files were read, the mouse "
                              "was not written.");
    case RequestOutcome::NotWritten:
        return QStringLiteral("The mouse did not take every report (it was unplugged, or it "
                              "refused one); it does not hold what the profile files say.");
    case RequestOutcome::InvalidArgument:
    case RequestOutcome::Done:
        break;
    }
    return QStringLiteral("The request names nothing the mouse has.");
}

} // namespace

AgentService::AgentService(DeviceWorker& worker, QObject* parent)
    : QObject(parent), m_worker(worker) {
    new Agent1Adaptor(this);
    connect(&worker, &DeviceWorker::requestFinished, this, &AgentService::onFinished);
    connect(&worker, &DeviceWorker::stateChanged, this, &AgentService::onState);
    connect(&worker, &DeviceWorker::mouseReported, this, &AgentService::onMouseReported);
    connect(&worker, &DeviceWorker::readBackFinished, this, &AgentService::ReadBackFinished);
    connect(&worker, &DeviceWorker::pointerSpeedTakenOver, this,
            [this](int speed) { emit PointerSpeedTakenOver(static_cast<uint>(speed)); });
}

bool AgentService::publish() {
    return QDBusConnection::sessionBus().registerObject(QString::fromLatin1(bus::kAgentPath), this,
                                                        QDBusConnection::ExportAdaptors);
}

uint AgentService::activeProfile() const {
    return m_state.connected ? counted(m_state.activeProfile) : 0;
}

uint AgentService::dpiStage() const {
    return m_state.connected ? counted(m_state.dpiStage) : 0;
}

uint AgentService::pollingRate() const {
    return m_state.connected ? static_cast<uint>(pollingRateHz(m_state.pollingRate)) : 0;
}

void AgentService::WriteAll() {
    queue({DeviceRequest::Kind::WriteAll});
}

void AgentService::ActivateProfile(uint profile) {
    queue({DeviceRequest::Kind::ActivateProfile, indexOf(profile)});
}

void AgentService::WriteLighting() {
    queue({DeviceRequest::Kind::WriteLighting});
}

void AgentService::WritePollingRates() {
    queue({DeviceRequest::Kind::WritePollingRates});
}

void AgentService::WriteButton(uint profile, uint button) {
    queue({DeviceRequest::Kind::WriteButton, indexOf(profile), indexOf(button)});
}

void AgentService::UploadMacro(uint slot) {
    queue({DeviceRequest::Kind::UploadMacro, 0, 0, slotOf(slot)});
}

void AgentService::ClearMacroSlot(uint slot) {
    queue({DeviceRequest::Kind::ClearMacroSlot, 0, 0, slotOf(slot)});
}

void AgentService::DeviceNotice(uint notice) {
    emit deviceNoticeReceived(notice);
}

void AgentService::FocusChanged(const QString& appId) {
    // Any program of the session may call this: the id is checked before it goes anywhere.
    if (!m_focusReportsTaken) {
        sendErrorReply(QString::fromLatin1(bus::kErrorNotFollowing),
                       QStringLiteral("The agent follows the focus itself on this desktop (%1).")
                           .arg(m_focusBackend));
        return;
    }
    if (!isValidAppId(appId.toStdString())) {
        sendErrorReply(QString::fromLatin1(bus::kErrorInvalidArgument),
                       QStringLiteral("That is no application id."));
        return;
    }
    emit focusReported(appId);
}

void AgentService::setFocusBackend(const QString& backend, bool takesReports) {
    m_focusReportsTaken = takesReports;
    if (backend != m_focusBackend) {
        m_focusBackend = backend;
        announce({{QStringLiteral("FocusBackend"), backend}});
    }
}

void AgentService::setFocusProblem(const QString& problem) {
    if (problem != m_focusProblem) {
        m_focusProblem = problem;
        announce({{QStringLiteral("FocusProblem"), problem}});
    }
}

void AgentService::setFocusedApplication(const QString& appId) {
    if (appId != m_focusedApplication) {
        m_focusedApplication = appId;
        announce({{QStringLiteral("FocusedApplication"), appId}});
    }
}

void AgentService::request(const DeviceRequest& request, std::function<void(RequestOutcome)> done) {
    const quint64 id = m_nextId++;
    m_own.emplace(id, std::move(done));
    m_worker.request(id, request);
}

void AgentService::queue(const DeviceRequest& request) {
    if (const auto reason = invalidRequestReason(request)) {
        if (calledFromDBus()) {
            sendErrorReply(QString::fromLatin1(bus::kErrorInvalidArgument),
                           QString::fromStdString(*reason));
        }
        return;
    }
    const quint64 id = m_nextId++;
    if (calledFromDBus()) {
        setDelayedReply(true);
        m_waiting.emplace(id, message());
    }
    m_worker.request(id, request);
}

void AgentService::onFinished(quint64 id, RequestOutcome outcome, const QString& unreadable) {
    QString caller;
    if (const auto own = m_own.find(id); own != m_own.end()) {
        const auto done = std::move(own->second);
        m_own.erase(own);
        done(outcome);
    } else if (const auto waiting = m_waiting.find(id); waiting != m_waiting.end()) {
        const QDBusMessage call = waiting->second;
        m_waiting.erase(waiting);
        caller = call.service();
        QDBusConnection::sessionBus().send(
            outcome == RequestOutcome::Done
                ? call.createReply()
                : call.createErrorReply(errorName(outcome), errorText(outcome, unreadable)));
    }
    if (outcome != RequestOutcome::Done) {
        emit requestFailed(outcome, caller, unreadable);
    }
}

void AgentService::onState(const MouseState& state, bool busy) {
    QVariantMap changed;
    const auto note = [&](const char* name, const QVariant& before, const QVariant& after) {
        if (before != after) {
            changed.insert(QString::fromLatin1(name), after);
        }
    };
    const bool wasConnected = connected();
    const uint wasProfile = activeProfile(), wasStage = dpiStage(), wasRate = pollingRate();
    const bool wasBusy = m_busy;
    m_state = state;
    m_busy = busy;
    note("Connected", wasConnected, connected());
    note("ActiveProfile", wasProfile, activeProfile());
    note("DpiStage", wasStage, dpiStage());
    note("PollingRate", wasRate, pollingRate());
    note("Busy", wasBusy, m_busy);
    if (changed.isEmpty()) {
        return;
    }
    announce(changed);
    emit stateChanged();
}

void AgentService::announce(const QVariantMap& changed) {
    QDBusConnection::sessionBus().send(
        propertiesChanged(bus::kAgentPath, bus::kAgentInterface, changed));
}

void AgentService::onMouseReported(const InputEvent& event) {
    const auto value = static_cast<uint>(std::max(event.value, 0));
    switch (event.kind) {
    case InputEvent::Kind::Profile:
        emit ProfileChangedOnMouse(counted(event.value));
        break;
    case InputEvent::Kind::DpiStage:
        emit DpiStageChangedOnMouse(counted(event.value));
        break;
    case InputEvent::Kind::PollingRate:
        emit PollingRateChangedOnMouse(static_cast<uint>(pollingRateHz(event.value)));
        break;
    case InputEvent::Kind::LightingMode:
        emit LightingChangedOnMouse(value);
        break;
    default:
        break;
    }
}

} // namespace oblen

#include "moc_AgentService.cpp"
