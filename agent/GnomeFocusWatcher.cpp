#include "agent/GnomeFocusWatcher.h"

#include "agent/AgentLog.h"
#include "settings/Log.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace oblen {
namespace {

constexpr int kShellCallTimeoutMs = 5000;
constexpr int kStateEnabled = 1; // ENABLED before GNOME 45, ACTIVE since
const QString kShell = QStringLiteral("org.gnome.Shell");
const QString kShellPath = QStringLiteral("/org/gnome/Shell");
const QString kExtensions = QStringLiteral("org.gnome.Shell.Extensions");

QVariant callShell(const QString& interface, const QString& method, const QVariantList& args) {
    QDBusMessage call = QDBusMessage::createMethodCall(kShell, kShellPath, interface, method);
    call.setArguments(args);
    call.setAutoStartService(false);
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, kShellCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               ? reply.arguments().front()
               : QVariant();
}

// The major version of the running shell; 0 when it does not tell.
int shellMajorVersion() {
    const QVariant version =
        callShell(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                  {kExtensions, QStringLiteral("ShellVersion")});
    return version.value<QDBusVariant>().variant().toString().section(u'.', 0, 0).toInt();
}

} // namespace

GnomeFocusWatcher::GnomeFocusWatcher() {
    const int major = shellMajorVersion();
    m_uuid = QString::fromLatin1(major > 0 && major < 45 ? kLegacyExtension : kExtension);
    QDBusConnection::sessionBus().connect(kShell, kShellPath, kExtensions,
                                          QStringLiteral("ExtensionStateChanged"), this,
                                          SLOT(onExtensionStateChanged(QString, QVariantMap)));
    follow(qdbus_cast<QVariantMap>(
        callShell(kExtensions, QStringLiteral("GetExtensionInfo"), {m_uuid})));
}

void GnomeFocusWatcher::onExtensionStateChanged(const QString& uuid, const QVariantMap& info) {
    if (uuid == m_uuid) {
        follow(info);
    }
}

void GnomeFocusWatcher::follow(const QVariantMap& info) {
    const int state = info.value(QStringLiteral("state")).toInt();
    QString problem;
    if (info.isEmpty()) {
        problem = QStringLiteral("The suite's GNOME Shell extension %1 is not installed; "
                                 "install the suite's package, then log in again.")
                      .arg(m_uuid);
    } else if (state != kStateEnabled) {
        problem = QStringLiteral("The suite's GNOME Shell extension is installed but not "
                                 "enabled. Enable it with: gnome-extensions enable %1")
                      .arg(m_uuid);
        if (!std::exchange(m_told, true)) {
            qCWarning(lcAgent, "%s", qUtf8Printable(problem));
        }
    }
    if (problem != m_problem) {
        m_problem = problem;
        emit problemChanged();
    }
}

} // namespace oblen

#include "moc_GnomeFocusWatcher.cpp"
