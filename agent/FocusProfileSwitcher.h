#pragma once

#include "settings/ini/WatchedIniFile.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace oblen {

// Switches the mouse's profile when the focused application changes, as AppProfiles.ini says.
// The focus settles first (Alt+Tab passes over windows without switching for each); a switch
// never interrupts the mouse's work: the latest wanted profile is switched to once the mouse is
// free. While the configuration program has the focus nothing switches: the user edits the
// profiles there. The agent's progress window is no application of its own.
class FocusProfileSwitcher : public QObject {
    Q_OBJECT

  public:
    // What the switcher needs of the mouse.
    struct Mouse {
        // 1-5; nothing while no mouse is connected.
        std::function<std::optional<int>()> activeProfile;
        // Whether the mouse is read or written now.
        std::function<bool()> busy;
        // Makes a profile (1-5) the active one as the API's ActivateProfile does; done(true)
        // when the mouse holds it.
        std::function<void(int profile, std::function<void(bool)> done)> activate;
    };

    static constexpr std::chrono::milliseconds kSettle{150};

    FocusProfileSwitcher(const std::filesystem::path& dataFolder, Mouse mouse);

    // An application took the focus (instance: the X11 WM_CLASS instance, or empty).
    void focusChanged(const QString& appId, const QString& instance);
    // The mouse's state changed: a switch that waited may go now.
    void mouseChanged();

  signals:
    // The mouse switched to profile (1-5) because appId took the focus.
    void switched(const QString& appId, int profile);

  private:
    struct Wanted {
        QString appId;
        int profile;
        bool operator==(const Wanted&) const = default;
    };
    void onSettled();
    void switchWhenFree();

    WatchedIniFile m_rules;
    Mouse m_mouse;
    QTimer m_settle;
    QString m_appId, m_instance;
    // The progress window has the focus; the application before it keeps its place.
    bool m_behindProgress = false;
    std::optional<Wanted> m_wanted;
    bool m_switching = false;
    std::set<std::string> m_toldProblems;
};

} // namespace oblen
