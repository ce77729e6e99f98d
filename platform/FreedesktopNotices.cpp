#include "platform/FreedesktopNotices.h"

#include "platform/QtLogLevel.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QUrl>

namespace oblen {

Q_LOGGING_CATEGORY(lcNotices, "oblen.notices", qtLogLevel())

namespace {

// A change is read at a glance; what became of a write needs time to be read.
constexpr int kChangeShownMs = 2000;
constexpr int kWriteShownMs = 6000;
// The server's urgency levels.
constexpr uchar kUrgencyNormal = 1;

} // namespace

FreedesktopNotices::FreedesktopNotices(QString appName, QString iconFile, QString desktopEntry,
                                       QObject* parent)
    : QObject(parent), m_appName(std::move(appName)),
      m_icon(iconFile.isEmpty() ? QString() : QUrl::fromLocalFile(iconFile).toString()),
      m_desktopEntry(std::move(desktopEntry)) {}

void FreedesktopNotices::show(const DesktopNotice& notice) {
    if (m_waiting) {
        // Only the newest matters: it replaces the one on its way.
        m_next = notice;
        return;
    }
    send(notice);
}

void FreedesktopNotices::send(const DesktopNotice& notice) {
    const bool write = notice.kind == DesktopNotice::Kind::Write;
    QVariantMap hints{
        {QStringLiteral("category"),
         write ? QStringLiteral("x-oblen-kx7.write") : QStringLiteral("x-oblen-kx7.mouse")},
        {QStringLiteral("desktop-entry"), m_desktopEntry},
        {QStringLiteral("urgency"), QVariant::fromValue(kUrgencyNormal)},
    };
    if (!write) {
        // A change is over once seen: it stays out of the server's history.
        hints.insert(QStringLiteral("transient"), true);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    call << m_appName << m_shownId << m_icon << QString::fromStdString(notice.summary)
         << QString::fromStdString(notice.body) << QStringList() << hints
         << (write ? kWriteShownMs : kChangeShownMs);
    m_waiting = true;
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &FreedesktopNotices::onAnswer);
}

void FreedesktopNotices::onAnswer(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    m_waiting = false;
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        m_shownId = 0;
        if (!std::exchange(m_serverMissingSaid, true)) {
            qCInfo(lcNotices).noquote()
                << "no desktop notification server answers; notices are not shown (" +
                       reply.error().message() + ")";
        }
    } else {
        m_serverMissingSaid = false;
        m_shownId = reply.value();
    }
    if (m_next) {
        const DesktopNotice next = *m_next;
        m_next.reset();
        send(next);
    }
}

} // namespace oblen

#include "moc_FreedesktopNotices.cpp"
