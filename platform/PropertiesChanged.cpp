#include "platform/PropertiesChanged.h"

namespace oblen {

QDBusMessage propertiesChanged(const char* path, const char* interface,
                               const QVariantMap& changed) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(path), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(interface) << changed << QStringList();
    return signal;
}

} // namespace oblen
