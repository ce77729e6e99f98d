#pragma once

#include "device/DeviceAccess.h"
#include "platform/BusName.h"
#include "platform/DesktopNotices.h"
#include "platform/HostServices.h"
#include "platform/PointerBackend.h"
#include "settings/Folders.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <QThread>
#include <memory>

namespace oblen {

class AgentNotices;
class AgentService;
class AgentTray;
class DeckWatch;
class DeviceWorker;
class FocusFollower;
class ProgressWindow;

// The agent: its API on the session bus, the device worker that owns the link to the mouse,
// the tray icon and its menu, the desktop notices, the progress window, the host actions and
// the first start.
// Lives on the window thread, which never waits for the mouse.
class Agent : public QObject {
    Q_OBJECT

  public:
    struct Services {
        std::unique_ptr<DeviceAccess> device;
        std::unique_ptr<PointerBackend> pointer;
        std::unique_ptr<KeySynthesizer> keys;
        std::unique_ptr<SessionLocker> locker;
        std::unique_ptr<DesktopLauncher> launcher;
        std::unique_ptr<DesktopNotices> notices;
    };

    // Whether there is a display to show windows on; without one the agent starts no window
    // program of the suite.
    enum class Windows { Shown, None };

    Agent(Folders folders, Services services, Windows windows = Windows::Shown);
    ~Agent() override;

    // The creation steps; false when the agent's bus name is taken (another agent runs).
    bool create();

    const AgentService& service() const { return *m_service; }

    // The suite's icon as the skin installs it.
    static std::filesystem::path iconFile(const std::filesystem::path& installFolder);

  signals:
    void finished();

  private:
    void onDeviceNotice(uint notice);
    void onFirstOpenTimer();
    void addTrayIcon();
    void followForNotices();
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void openCommand();
    void openDeck(bool applicationProfiles);
    void exitCommand();
    void startSibling(const char* name, const QStringList& arguments = {});
    void showProgress();
    void closeProgress();

    Folders m_folders;
    Services m_services;
    Windows m_windows;
    HostServices m_hostServices;
    std::unique_ptr<DeviceWorker> m_worker;
    std::unique_ptr<AgentService> m_service;
    std::unique_ptr<BusName> m_busName;
    std::unique_ptr<FocusFollower> m_focus;
    // Host functions block for their key delays: they run on a thread of their own, one at a
    // time, in the order the mouse asked for them.
    QThread m_actionThread;
    QObject m_actionContext;
    std::unique_ptr<DeckWatch> m_deck;
    std::unique_ptr<AgentNotices> m_notices;
    std::unique_ptr<AgentTray> m_tray;
    std::unique_ptr<ProgressWindow> m_progress;
};

} // namespace oblen
