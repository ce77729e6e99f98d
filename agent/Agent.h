#pragma once

#include "DBusMessageSender.h"
#include "DeviceConnection.h"
#include "Folders.h"
#include "HostActions.h"
#include "MessageReceiver.h"
#include "PointerSettings.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

namespace oblen {

class ProgressWindow;

// The agent's hidden main window: the endpoint of the agent messages, the link to the mouse,
// the tray icon and its menu, the host actions and the pointer settings.
class Agent : public QObject, private ProgressSink {
    Q_OBJECT

  public:
    struct Services {
        std::unique_ptr<DeviceAccess> device;
        std::unique_ptr<PointerBackend> pointer;
        std::unique_ptr<KeySynthesizer> keys;
        std::unique_ptr<SessionLocker> locker;
        std::unique_ptr<DesktopLauncher> launcher;
    };

    Agent(Folders folders, Services services);
    ~Agent() override;

    // The creation steps; false when the agent's bus name is taken (another agent runs).
    bool create();

  signals:
    void finished();

  private:
    int64_t onMessage(uint32_t message, int64_t wParam, int64_t lParam);
    void onDeviceMessage(int64_t wParam);
    void takeOverPointerSpeed();
    void onFirstOpenTimer();
    void addTrayIcon();
    void readTrayMenuTexts();
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void openCommand();
    void exitCommand();
    void startSibling(const char* name);
    void postToConfig(int64_t kind, int64_t value);

    // ProgressSink: a progress window that lives for one full write.
    void show() override;
    void setPosition(int position) override;
    void close() override;

    Folders m_folders;
    Services m_services;
    DBusMessageSender m_sender;
    HostServices m_hostServices;
    PointerSettings m_pointer;
    std::unique_ptr<MessageReceiver> m_receiver;
    std::unique_ptr<DeviceConnection> m_connection;
    std::unique_ptr<QMenu> m_trayMenu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::unique_ptr<ProgressWindow> m_progress;
};

} // namespace oblen
