#include "agent/Agent.h"

#include "agent/AgentLog.h"
#include "agent/AgentNotices.h"
#include "agent/AgentService.h"
#include "agent/AgentTray.h"
#include "agent/DeckWatch.h"
#include "agent/DeviceWorker.h"
#include "agent/FocusFollower.h"
#include "agent/ProgressWindow.h"
#include "device/DeviceConfigFile.h"
#include "platform/BeaconProxy.h"
#include "platform/BusNames.h"
#include "platform/DeckProxy.h"
#include "platform/HostActions.h"
#include "platform/QtLogLevel.h"
#include "settings/SharedFlags.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <thread>

namespace oblen {

namespace {

using namespace std::chrono_literals;

constexpr auto kFirstOpenDelay = 1500ms;
constexpr auto kNewDeviceDelay = 5s;
constexpr uint kNoticeArrived = 0xFFFE;
constexpr uint kNoticeRemoved = 0xFFFD;

DeckProxy deck() {
    return DeckProxy(QString::fromLatin1(bus::kDeckService), QString::fromLatin1(bus::kDeckPath),
                     QDBusConnection::sessionBus());
}

bool deckRuns() {
    return hasOwner(QString::fromLatin1(bus::kDeckService));
}

// The tray icon: the skin's when it is installed, else one drawn in the suite's colours.
QIcon trayIcon(const std::filesystem::path& installFolder) {
    const QString path = QString::fromStdString(Agent::iconFile(installFolder).string());
    if (QFile::exists(path)) {
        return QIcon(path);
    }
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x16, 0x18, 0x1D));
    painter.setPen(QPen(QColor(0x00, 0xC8, 0xFF), 2));
    painter.drawRoundedRect(QRectF(5, 2, 22, 28), 10, 10);
    painter.drawLine(QPointF(16, 3), QPointF(16, 13));
    return QIcon(pixmap);
}

} // namespace

Agent::Agent(Folders folders, Services services, Windows windows)
    : m_folders(std::move(folders)), m_services(std::move(services)),
      m_windows(windows), m_hostServices{
                              *m_services.keys, *m_services.locker, *m_services.launcher,
                              [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }} {
    m_actionContext.moveToThread(&m_actionThread);
}

std::filesystem::path Agent::iconFile(const std::filesystem::path& installFolder) {
    return installFolder / "images" / "0409" / "oblen-kx7.png";
}

Agent::~Agent() {
    if (m_worker) {
        m_worker->stop();
    }
    // The transport's threads hand their reports to the worker: they end before it goes.
    m_services.device.reset();
    m_worker.reset();
    m_actionThread.quit();
    m_actionThread.wait();
}

bool Agent::create() {
    m_worker = std::make_unique<DeviceWorker>(*m_services.device, m_folders.DataFolder,
                                              *m_services.pointer, DeviceLink::sleepingPause());
    m_service = std::make_unique<AgentService>(*m_worker);
    // The object first, then the name: a client that sees the name finds the object.
    if (!m_service->publish()) {
        return false;
    }
    m_busName = BusName::claim(QString::fromLatin1(bus::kAgentService));
    if (!m_busName) {
        return false;
    }
    prepareDataFolder(m_folders.DataFolder);
    connect(m_service.get(), &AgentService::deviceNoticeReceived, this, &Agent::onDeviceNotice);
    connect(m_worker.get(), &DeviceWorker::hostActionRequested, &m_actionContext,
            [this](int code) { HostActions(m_hostServices).perform(code); });
    connect(m_worker.get(), &DeviceWorker::progressShown, this, &Agent::showProgress);
    connect(m_worker.get(), &DeviceWorker::progressMoved, this, [this](int position) {
        if (m_progress) {
            m_progress->setPosition(position);
        }
    });
    connect(m_worker.get(), &DeviceWorker::progressClosed, this, &Agent::closeProgress);
    followForNotices();
    m_actionThread.start();
    m_worker->start(loadDeviceConfig(m_folders.InstallFolder));
    // After the name: the desktop's script calls the agent as soon as it runs. After the
    // mouse is looked for: finding the desktop's way to tell the focus may take a while.
    m_focus = std::make_unique<FocusFollower>(*m_service, m_folders);
    addTrayIcon();
    QTimer::singleShot(kFirstOpenDelay, this, &Agent::onFirstOpenTimer);
    return true;
}

void Agent::addTrayIcon() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        qCDebug(lcAgent) << "no system tray: running without an icon";
        return;
    }
    m_tray =
        std::make_unique<AgentTray>(m_folders.InstallFolder, trayIcon(m_folders.InstallFolder));
    connect(m_tray.get(), &AgentTray::appProfilesChosen, this, [this] { openDeck(true); });
    connect(m_tray.get(), &AgentTray::openChosen, this, &Agent::openCommand);
    connect(m_tray.get(), &AgentTray::exitChosen, this, &Agent::exitCommand);
    connect(m_tray.get(), &AgentTray::activated, this, &Agent::onTrayActivated);
    // The same request as "tunectl profile activate", after the menu's own call has returned.
    connect(m_tray.get(), &AgentTray::profileChosen, m_service.get(),
            &AgentService::ActivateProfile, Qt::QueuedConnection);
    connect(m_service.get(), &AgentService::stateChanged, m_tray.get(),
            [this] { m_tray->showState(m_service->state()); });
    m_tray->showState(m_service->state());
}

void Agent::followForNotices() {
    m_deck = std::make_unique<DeckWatch>();
    m_notices = std::make_unique<AgentNotices>(m_folders.InstallFolder, m_folders.DataFolder,
                                               *m_services.notices, *m_deck);
    AgentNotices& notices = *m_notices;
    const AgentService& service = *m_service;
    connect(&service, &AgentService::ProfileChangedOnMouse, this,
            [&notices](uint profile) { notices.profileChanged(profile); });
    connect(&service, &AgentService::DpiStageChangedOnMouse, this,
            [&notices, &service] { notices.dpiStageChanged(service.state()); });
    connect(&service, &AgentService::PollingRateChangedOnMouse, this,
            [&notices](uint rate) { notices.pollingRateChanged(rate); });
    connect(&service, &AgentService::LightingChangedOnMouse, this,
            [&notices](uint mode) { notices.lightingChanged(mode); });
    connect(&service, &AgentService::ProfileSwitchedForApplication, this,
            [&notices](const QString& appId, uint profile) {
                notices.profileSwitchedFor(profile, appId);
            });
    connect(&service, &AgentService::requestFailed, this,
            [&notices](RequestOutcome outcome, const QString& caller, const QString& unreadable) {
                notices.requestFailed(outcome, caller, unreadable);
            });
    connect(m_worker.get(), &DeviceWorker::unfinishedWriteFinished, this,
            [&notices](RequestOutcome outcome) { notices.unfinishedWriteFinished(outcome); });
}

void Agent::onDeviceNotice(uint notice) {
    qCDebug(lcAgent).noquote() << "\t\tOnMouseData ReadData:" +
                                      QString::number(notice, 16).toUpper();
    // Any program of the session may send this: the connection flag and state follow the
    // link alone, never the claim.
    if (notice == kNoticeArrived) {
        QTimer::singleShot(kNewDeviceDelay, this, [this] {
            startSibling("beacon");
            qCDebug(lcAgent) << "arrive new device";
        });
    } else if (notice == kNoticeRemoved) {
        qCDebug(lcAgent) << "remove usb mouse";
    }
}

void Agent::onFirstOpenTimer() {
    SharedFlags flags(m_folders.DataFolder);
    if (!flags.firstOpen()) {
        flags.setFirstOpen(true);
        openCommand();
    }
}

void Agent::startSibling(const char* name, const QStringList& arguments) {
    const auto program = m_folders.InstallFolder / name;
    if (!std::filesystem::exists(program)) {
        qCInfo(lcAgent) << name << "is not installed beside the agent; not started";
        return;
    }
    if (!QProcess::startDetached(QString::fromStdString(program.string()), arguments)) {
        qCWarning(lcAgent) << "cannot start" << program.c_str();
    }
}

void Agent::openCommand() {
    openDeck(false);
}

// The window comes forward, or with the dialog of profiles by application over it.
void Agent::openDeck(bool applicationProfiles) {
    if (deckRuns()) {
        applicationProfiles ? deck().ShowApplicationProfiles() : deck().Activate();
    } else if (m_windows == Windows::None) {
        qCInfo(lcAgent) << "no display: the configuration program is not started";
    } else {
        startSibling("tunedeck", applicationProfiles
                                     ? QStringList{QStringLiteral("--application-profiles")}
                                     : QStringList{});
    }
}

void Agent::exitCommand() {
    deck().Close();
    BeaconProxy(QString::fromLatin1(bus::kBeaconService), QString::fromLatin1(bus::kBeaconPath),
                QDBusConnection::sessionBus())
        .Close();
    QTimer::singleShot(1000ms, this, &Agent::finished);
}

void Agent::onTrayActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (deckRuns()) {
            deck().Close();
        } else {
            openCommand();
        }
        break;
    case QSystemTrayIcon::DoubleClick:
        openCommand();
        break;
    default:
        // The context menu opens by itself.
        break;
    }
}

void Agent::showProgress() {
    m_progress = std::make_unique<ProgressWindow>(m_folders.InstallFolder);
    m_progress->show();
}

void Agent::closeProgress() {
    if (m_progress) {
        m_progress->close();
        m_progress.reset();
    }
}

} // namespace oblen

#include "moc_Agent.cpp"
