#include "tests/support/FakeWindow.h"

#include "platform/BusNames.h"
#include "platform/PropertiesChanged.h"
#include "tests/support/FakeBeacon1Adaptor.h"
#include "tests/support/FakeDeck1Adaptor.h"

#include <QDBusConnection>

namespace oblen::test {

std::vector<std::string> FakeWindowService::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void FakeWindowService::setActive(bool active, const QString& connection) {
    m_active = active;
    QDBusConnection(connection)
        .send(propertiesChanged(bus::kDeckPath, bus::kDeckInterface,
                                {{QStringLiteral("Active"), active}}));
}

void FakeWindowService::Activate() {
    std::lock_guard lock(m_mutex);
    m_calls.push_back("Activate");
}

void FakeWindowService::Close() {
    std::lock_guard lock(m_mutex);
    m_calls.push_back("Close");
}

void FakeWindowService::ShowApplicationProfiles() {
    std::lock_guard lock(m_mutex);
    m_calls.push_back("ShowApplicationProfiles");
}

FakeWindow::FakeWindow(Program program) : m_service(std::make_unique<FakeWindowService>()) {
    const bool deck = program == Program::Deck;
    m_connectionName = QString::fromLatin1(deck ? "fake-deck" : "fake-beacon");
    if (deck) {
        new FakeDeck1Adaptor(m_service.get());
    } else {
        new FakeBeacon1Adaptor(m_service.get());
    }
    m_service->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_service.get(),
        [this, deck] {
            QDBusConnection bus =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
            m_ready =
                bus.registerObject(QString::fromLatin1(deck ? bus::kDeckPath : bus::kBeaconPath),
                                   m_service.get(), QDBusConnection::ExportAdaptors) &&
                bus.registerService(
                    QString::fromLatin1(deck ? bus::kDeckService : bus::kBeaconService));
        },
        Qt::BlockingQueuedConnection);
}

void FakeWindow::setActive(bool active) {
    QMetaObject::invokeMethod(
        m_service.get(), [this, active] { m_service->setActive(active, m_connectionName); },
        Qt::BlockingQueuedConnection);
}

FakeWindow::~FakeWindow() {
    QMetaObject::invokeMethod(
        m_service.get(),
        [this] {
            QDBusConnection::disconnectFromBus(m_connectionName);
            m_service.reset();
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

} // namespace oblen::test

#include "moc_FakeWindow.cpp"
