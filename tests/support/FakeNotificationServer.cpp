#include "tests/support/FakeNotificationServer.h"

#include <QDBusConnection>

namespace oblen::test {
namespace {

const QString kServerConnection = QStringLiteral("fake-notification-server");

} // namespace

std::vector<NotifyCall> FakeNotificationService::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

uint FakeNotificationService::Notify(const QString& appName, uint replacesId, const QString& icon,
                                     const QString& summary, const QString& body,
                                     const QStringList&, const QVariantMap& hints, int expireMs) {
    const auto arrived = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    const uint id = replacesId != 0 ? replacesId : ++m_lastId;
    m_calls.push_back({appName.toStdString(), replacesId, icon.toStdString(), summary.toStdString(),
                       body.toStdString(),
                       hints.value(QStringLiteral("category")).toString().toStdString(), expireMs,
                       arrived, id});
    return id;
}

void FakeNotificationService::CloseNotification(uint) {}

QStringList FakeNotificationService::GetCapabilities() {
    return {QStringLiteral("body")};
}

QString FakeNotificationService::GetServerInformation(QString& vendor, QString& version,
                                                      QString& specVersion) {
    vendor = QStringLiteral("oblen tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake-notification-server");
}

FakeNotificationServer::FakeNotificationServer()
    : m_service(std::make_unique<FakeNotificationService>()) {
    m_service->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_service.get(),
        [this] {
            QDBusConnection bus =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, kServerConnection);
            m_ready = bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                         m_service.get(), QDBusConnection::ExportAllSlots) &&
                      bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
        },
        Qt::BlockingQueuedConnection);
}

FakeNotificationServer::~FakeNotificationServer() {
    QMetaObject::invokeMethod(
        m_service.get(),
        [this] {
            QDBusConnection::disconnectFromBus(kServerConnection);
            m_service.reset();
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

} // namespace oblen::test

#include "moc_FakeNotificationServer.cpp"
