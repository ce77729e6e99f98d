#include "platform/BusName.h"

#include "platform/BusLog.h"

#include <QDBusConnectionInterface>

namespace oblen {

Q_LOGGING_CATEGORY(lcBus, "oblen.bus", qtLogLevel())

std::unique_ptr<BusName> BusName::claim(const QString& name) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) {
        qCWarning(lcBus) << "no session bus:" << bus.lastError().message();
        return nullptr;
    }
    const auto reply =
        bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        qCDebug(lcBus) << name << "has an owner already";
        return nullptr;
    }
    return std::unique_ptr<BusName>(new BusName(name));
}

BusName::~BusName() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface() != nullptr) {
        bus.interface()->unregisterService(m_name);
    }
}

bool hasOwner(const QString& name) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() != nullptr &&
           bus.interface()->isServiceRegistered(name).value();
}

} // namespace oblen
