#include "Agent.h"

#include "AgentBus.h"
#include "DeviceConfigFile.h"
#include "ProfileFile.h"
#include "ProgressWindow.h"
#include "QtLogLevel.h"
#include "SharedFlags.h"
#include "SkinText.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <thread>

namespace oblen {

Q_LOGGING_CATEGORY(lcAgent, "oblen.agent", qtLogLevel())

namespace {

using namespace std::chrono_literals;

constexpr auto kFirstOpenDelay = 1500ms;
constexpr auto kNewDeviceDelay = 5s;
constexpr int64_t kNoticeArrived = 0xFFFE;
constexpr int64_t kNoticeRemoved = 0xFFFD;

// The tray icon: the skin's when it is installed, else one drawn in the suite's colours.
QIcon trayIcon(const std::filesystem::path& installFolder) {
    const QString path =
        QString::fromStdString((installFolder / "images" / "0409" / "oblen-kx7.png").string());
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

Agent::Agent(Folders folders, Services services)
    : m_folders(std::move(folders)),
      m_services(std::move(services)), m_hostServices{*m_services.keys, *m_services.locker,
                                                      *m_services.launcher,
                                                      [](std::chrono::milliseconds d) {
                                                          std::this_thread::sleep_for(d);
                                                      }},
      m_pointer(*m_services.pointer) {}

Agent::~Agent() {
    if (m_connection) {
        m_connection->close();
    }
    // The transport's threads hand their notifications to this object: they end first.
    m_services.device.reset();
}

bool Agent::create() {
    m_receiver = MessageReceiver::claim(
        BusPeer::Agent, [this](uint32_t m, int64_t w, int64_t l) { return onMessage(m, w, l); });
    if (!m_receiver) {
        return false;
    }
    prepareDataFolder(m_folders.DataFolder);
    // The mouse's input reports arrive on the transport's thread, but the bus and the host's
    // services belong to this one: those hooks run here, in the order the reports came.
    ConnectionHooks hooks{
        [this](int64_t kind, int64_t value) {
            QMetaObject::invokeMethod(this, [this, kind, value] { postToConfig(kind, value); });
        },
        [this] { m_sender.post(BusPeer::Config, kMsgDeviceChanged, 0, 0); },
        [this](ProfileSet& set) { m_pointer.takeOverSpeed(set); },
        [this](const ProfileSet& set) { m_pointer.apply(set); },
        [this](int code) {
            QMetaObject::invokeMethod(this,
                                      [this, code] { HostActions(m_hostServices).perform(code); });
        },
    };
    ProgressSink& progress = *this;
    m_connection =
        std::make_unique<DeviceConnection>(*m_services.device, m_folders.DataFolder,
                                           std::move(hooks), progress, DeviceLink::sleepingPause());
    // Arrivals and removals come on the transport's thread; the link is the window thread's.
    m_connection->open(loadDeviceConfig(m_folders.InstallFolder), [this](const DeviceState& state) {
        QMetaObject::invokeMethod(
            this, [this, state] { m_connection->onNotification(state); }, Qt::QueuedConnection);
    });
    addTrayIcon();
    takeOverPointerSpeed();
    QTimer::singleShot(kFirstOpenDelay, this, &Agent::onFirstOpenTimer);
    return true;
}

void Agent::addTrayIcon() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        qCDebug(lcAgent) << "no system tray: running without an icon";
        return;
    }
    m_tray = std::make_unique<QSystemTrayIcon>(trayIcon(m_folders.InstallFolder));
    m_tray->setToolTip(QStringLiteral("Oblen KX7 Gaming Mouse"));
    // The menu is given to the tray itself: a StatusNotifierItem host shows it from its own
    // process (over com.canonical.dbusmenu), and on an XEmbed tray Qt pops it up on a right
    // click.
    m_trayMenu = std::make_unique<QMenu>();
    m_trayMenu->addAction(QString(), this, &Agent::openCommand);
    m_trayMenu->addAction(QString(), this, &Agent::exitCommand);
    connect(m_trayMenu.get(), &QMenu::aboutToShow, this, &Agent::readTrayMenuTexts);
    readTrayMenuTexts();
    m_tray->setContextMenu(m_trayMenu.get());
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, &Agent::onTrayActivated);
    m_tray->show();
}

// Read again each time the menu opens, so that changed texts show at once.
void Agent::readTrayMenuTexts() {
    const SkinText texts(m_folders.InstallFolder);
    const QList<QAction*> actions = m_trayMenu->actions();
    for (int key = 1; key <= actions.size(); ++key) {
        actions[key - 1]->setText(QString::fromStdString(texts.text("BEACON", key)));
    }
}

void Agent::takeOverPointerSpeed() {
    ProfileSet speeds = m_connection->profiles();
    const auto speed = m_pointer.takeOverSpeed(speeds);
    if (!speed) {
        qCDebug(lcAgent) << "the desktop has no pointer speed to take over";
        return;
    }
    for (auto& profile : speeds.profiles) {
        profile.MouseSensitivity = *speed;
    }
    m_connection->setActivePointerSpeed(*speed);
    ProfileFile::writePointerSpeed(speeds, m_folders.DataFolder);
    postToConfig(kEventPointerSpeed, *speed);
}

void Agent::postToConfig(int64_t kind, int64_t value) {
    m_sender.post(BusPeer::Config, kMsgMouseEvent, kind, value);
}

int64_t Agent::onMessage(uint32_t message, int64_t wParam, int64_t lParam) {
    switch (message) {
    case kMsgWriteAll:
    case kMsgSwitchProfile:
    case kMsgWriteLighting:
    case kMsgWritePollingRates:
    case kMsgWriteButton:
    case kMsgMacroSlot:
        return m_connection->handleMessage(message, wParam, lParam);
    case kMsgDeviceNotice:
        onDeviceMessage(wParam);
        return 0;
    default:
        return 0;
    }
}

void Agent::onDeviceMessage(int64_t wParam) {
    qCDebug(lcAgent).noquote() << "\t\tOnMouseData ReadData:" +
                                      QString::number(wParam, 16).toUpper();
    if (wParam == kNoticeArrived) {
        // Any session client may send this: it waits without holding up the other messages,
        // and the flag follows the collections actually plugged in, not the claim.
        QTimer::singleShot(kNewDeviceDelay, this, [this] {
            startSibling("beacon");
            SharedFlags(m_folders.DataFolder).setDevice(m_connection->mousePresent());
            qCDebug(lcAgent) << "arrive new device";
        });
    } else if (wParam == kNoticeRemoved) {
        m_sender.post(BusPeer::Config, kMsgDeviceChanged, 0, 0);
        SharedFlags(m_folders.DataFolder).setDevice(false);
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

void Agent::startSibling(const char* name) {
    const auto program = m_folders.InstallFolder / name;
    if (!std::filesystem::exists(program)) {
        qCInfo(lcAgent) << name << "is not installed beside the agent; not started";
        return;
    }
    if (!QProcess::startDetached(QString::fromStdString(program.string()), {})) {
        qCWarning(lcAgent) << "cannot start" << program.c_str();
    }
}

void Agent::openCommand() {
    if (m_sender.isPresent(BusPeer::Config)) {
        m_sender.post(BusPeer::Config, kMsgActivate, 1, 0);
    } else {
        startSibling("tunedeck");
    }
}

void Agent::exitCommand() {
    m_sender.post(BusPeer::Config, kMsgClose, 0, 0);
    m_sender.post(BusPeer::Beacon, kMsgClose, 0, 0);
    QTimer::singleShot(1000ms, this, &Agent::finished);
}

void Agent::onTrayActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (m_sender.isPresent(BusPeer::Config)) {
            m_sender.post(BusPeer::Config, kMsgClose, 0, 0);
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

void Agent::show() {
    m_progress = std::make_unique<ProgressWindow>(m_folders.InstallFolder);
    m_progress->show();
}

void Agent::setPosition(int position) {
    if (m_progress) {
        m_progress->setPosition(position);
    }
}

void Agent::close() {
    if (m_progress) {
        m_progress->close();
        m_progress.reset();
    }
}

} // namespace oblen
