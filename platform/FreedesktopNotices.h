#pragma once

#include "platform/DesktopNotices.h"

#include <QObject>
#include <QString>
#include <optional>

class QDBusPendingCallWatcher;

namespace oblen {

// Notices through the desktop's notification server (org.freedesktop.Notifications on the
// session bus). Calls never wait: the server's answer, the id the next notice replaces, comes
// later, and a notice asked for meanwhile goes out once it is there. Without a server nothing
// is shown and one line is logged, until a server answers again.
class FreedesktopNotices final : public QObject, public DesktopNotices {
    Q_OBJECT

  public:
    // The application's name as the server shows it, its icon (a file), and its desktop entry.
    FreedesktopNotices(QString appName, QString iconFile, QString desktopEntry,
                       QObject* parent = nullptr);

    void show(const DesktopNotice& notice) override;

  private:
    void send(const DesktopNotice& notice);
    void onAnswer(QDBusPendingCallWatcher* call);

    QString m_appName;
    QString m_icon;
    QString m_desktopEntry;
    uint m_shownId = 0; // the server's id of the notice shown last
    bool m_waiting = false;
    std::optional<DesktopNotice> m_next; // asked for while the server had not answered
    bool m_serverMissingSaid = false;
};

} // namespace oblen
