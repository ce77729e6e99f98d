#include "agent/FocusFollower.h"

#include "agent/AgentLog.h"
#include "agent/AgentService.h"
#include "settings/AppProfileRules.h"
#include "settings/Log.h"

namespace oblen {
namespace {

FocusProfileSwitcher::Mouse mouseOf(AgentService& service) {
    return {
        [&service]() -> std::optional<int> {
            return service.connected() ? std::optional(static_cast<int>(service.activeProfile()))
                                       : std::nullopt;
        },
        [&service] { return service.busy(); },
        [&service](int profile, std::function<void(bool)> done) {
            service.request({DeviceRequest::Kind::ActivateProfile, profile - 1},
                            [done = std::move(done)](RequestOutcome outcome) {
                                done(outcome == RequestOutcome::Done);
                            });
        },
    };
}

} // namespace

FocusFollower::FocusFollower(AgentService& service, const Folders& folders)
    : m_service(service), m_switcher(folders.DataFolder, mouseOf(service)),
      m_watcher(FocusWatcher::create(folders.InstallFolder)) {
    m_service.setFocusBackend(m_watcher->name(), m_watcher->reportedOverBus());
    m_service.setFocusProblem(m_watcher->problem());
    qCDebug(lcAgent, "the focused application is followed by: %s",
            qUtf8Printable(m_watcher->name()));
    connect(m_watcher.get(), &FocusWatcher::problemChanged, this,
            [this] { m_service.setFocusProblem(m_watcher->problem()); });
    connect(m_watcher.get(), &FocusWatcher::focusChanged, this, &FocusFollower::onFocus);
    connect(&m_service, &AgentService::focusReported, this,
            [this](const QString& appId) { onFocus(appId, QString()); });
    connect(&m_service, &AgentService::stateChanged, &m_switcher,
            &FocusProfileSwitcher::mouseChanged);
    connect(&m_switcher, &FocusProfileSwitcher::switched, &m_service,
            [this](const QString& appId, int profile) {
                emit m_service.ProfileSwitchedForApplication(appId, static_cast<uint>(profile));
            });
}

FocusFollower::~FocusFollower() = default;

void FocusFollower::onFocus(const QString& appId, const QString& instance) {
    // A window may name itself anything: what is no application id goes no further (no rule
    // can name it; the default profile applies to it).
    const auto checked = [](const QString& id) {
        return isValidAppId(id.toStdString()) ? id : QString();
    };
    m_service.setFocusedApplication(checked(appId));
    m_switcher.focusChanged(checked(appId), checked(instance));
}

} // namespace oblen

#include "moc_FocusFollower.cpp"
