#pragma once

#include "device/MouseState.h"
#include "settings/SkinText.h"

#include <QActionGroup>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <array>
#include <filesystem>

namespace oblen {

// The agent's tray icon and its menu: the five profiles with the mouse's active one checked,
// the DPI stage it uses, then the commands to open "Profiles by application", to open the
// configuration program and to end the agent. Its tooltip tells the mouse's state. It shows only
// what it is given: the agent hands it every change of its state, and nothing here asks the mouse.
class AgentTray : public QObject {
    Q_OBJECT

  public:
    AgentTray(const std::filesystem::path& installFolder, const QIcon& icon,
              QObject* parent = nullptr);

    void showState(const MouseState& state);

  signals:
    // profile: 1-5, as users count.
    void profileChosen(uint profile);
    void appProfilesChosen();
    void openChosen();
    void exitChosen();
    void activated(QSystemTrayIcon::ActivationReason reason);

  private:
    // Read again each time the menu opens, so that changed texts show at once.
    void readTexts();
    QString text(const char* section, int key) const;

    SkinText m_texts;
    MouseState m_state;
    QMenu m_menu;
    QActionGroup m_profileGroup{this};
    std::array<QAction*, 5> m_profiles{};
    QAction* m_stage = nullptr;
    QAction* m_appProfiles = nullptr;
    QAction* m_open = nullptr;
    QAction* m_exit = nullptr;
    QSystemTrayIcon m_icon;
};

} // namespace oblen
