#include "MessageReceiver.h"

#include "BusLog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace oblen {

MessageReceiver::MessageReceiver(BusPeer peer, Handler handler) : m_peer(peer), m_handler(std::move(handler)) {}

std::unique_ptr<MessageReceiver> MessageReceiver::claim(BusPeer peer, Handler handler) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) {
        qCWarning(lcBus) << "no session bus:" << bus.lastError().message();
        return nullptr;
    }
    const QString name = QString::fromUtf8(busName(peer).data(), static_cast<qsizetype>(busName(peer).size()));
    const auto reply = bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                                        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        qCDebug(lcBus) << name << "has an owner already";
        return nullptr;
    }
    std::unique_ptr<MessageReceiver> receiver(new MessageReceiver(peer, std::move(handler)));
    if (!bus.registerObject(QStringLiteral("/"), receiver.get(), QDBusConnection::ExportAllSlots)) {
        bus.interface()->unregisterService(name);
        return nullptr;
    }
    return receiver;
}

MessageReceiver::~MessageReceiver() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QStringLiteral("/"));
    const std::string_view name = busName(m_peer);
    bus.interface()->unregisterService(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

qlonglong MessageReceiver::Message(uint message, qlonglong wParam, qlonglong lParam) {
    return m_handler ? m_handler(message, wParam, lParam) : 0;
}

} // namespace oblen
