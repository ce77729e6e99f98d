#pragma once

#include <QDBusMessage>
#include <QVariantMap>

namespace oblen {

// The standard signal that properties of an object's interface have new values
// (org.freedesktop.DBus.Properties.PropertiesChanged), ready to send.
QDBusMessage propertiesChanged(const char* path, const char* interface, const QVariantMap& changed);

} // namespace oblen
