#include "platform/SessionBusLoss.h"

#include <QDBusConnection>

namespace oblen {

SessionBusLoss::SessionBusLoss(QObject* parent) : QObject(parent) {
    // The bus library tells its own connection that it lost the bus with this local signal.
    QDBusConnection::sessionBus().connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                                          QStringLiteral("org.freedesktop.DBus.Local"),
                                          QStringLiteral("Disconnected"), this,
                                          SLOT(onDisconnected()));
}

void SessionBusLoss::onDisconnected() {
    emit lost();
}

} // namespace oblen

#include "moc_SessionBusLoss.cpp"
