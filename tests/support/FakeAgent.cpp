#include "tests/support/FakeAgent.h"

#include "platform/BusNames.h"
#include "settings/ProfileFile.h"
#include "tests/support/FakeAgent1Adaptor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <atomic>

namespace oblen::test {
namespace {

QString nextConnectionName() {
    static std::atomic<int> count = 0;
    return QStringLiteral("fake-agent-%1").arg(++count);
}

} // namespace

FakeAgent::FakeAgent(const std::string& answer, std::filesystem::path dataFolder)
    : m_service(std::make_unique<FakeAgentService>(answer)), m_dataFolder(std::move(dataFolder)),
      m_connectionName(nextConnectionName()) {
    new FakeAgent1Adaptor(m_service.get());
    if (!m_dataFolder.empty()) {
        m_service->setProbe([this](const std::string&) {
            const auto folder = m_snapshots / std::to_string(m_service->calls().size());
            std::filesystem::create_directories(folder);
            for (int i = 0; i < kProfileCount; ++i) {
                std::error_code ignored;
                std::filesystem::copy_file(ProfileFile::path(m_dataFolder, i),
                                           ProfileFile::path(folder, i), ignored);
            }
        });
    }
    m_service->moveToThread(&m_thread);
    m_thread.start();
    onThread([this] {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
        m_ready = bus.registerObject(QString::fromLatin1(bus::kAgentPath), m_service.get(),
                                     QDBusConnection::ExportAdaptors) &&
                  bus.registerService(QString::fromLatin1(bus::kAgentService));
    });
}

FakeAgent::~FakeAgent() {
    leave();
    // The service goes on its own thread, where it lives.
    onThread([this] { m_service.reset(); });
    m_thread.quit();
    m_thread.wait();
}

void FakeAgent::onThread(const std::function<void()>& work) {
    QMetaObject::invokeMethod(m_service.get(), work, Qt::BlockingQueuedConnection);
}

ProfileSet FakeAgent::filesAt(int n) const {
    ProfileSet set;
    ProfileFile::load(set, m_snapshots / std::to_string(n));
    return set;
}

void FakeAgent::setProbe(std::function<void(const std::string&)> probe) {
    m_service->setProbe(std::move(probe));
}

void FakeAgent::report(const std::function<void(FakeAgentService&)>& emitSignal) {
    onThread([&] { emitSignal(*m_service); });
}

void FakeAgent::setConnected(bool connected) {
    onThread([&] {
        m_service->setConnected(connected);
        QDBusMessage signal = QDBusMessage::createSignal(
            QString::fromLatin1(bus::kAgentPath), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"));
        signal << QString::fromLatin1(bus::kAgentInterface)
               << QVariantMap{{QStringLiteral("Connected"), connected}} << QStringList();
        QDBusConnection(m_connectionName).send(signal);
    });
}

void FakeAgent::leave() {
    if (!m_thread.isRunning()) {
        return;
    }
    onThread([this] {
        QDBusConnection bus(m_connectionName);
        if (bus.isConnected()) {
            bus.unregisterObject(QString::fromLatin1(bus::kAgentPath));
            QDBusConnection::disconnectFromBus(m_connectionName);
        }
    });
}

} // namespace oblen::test
