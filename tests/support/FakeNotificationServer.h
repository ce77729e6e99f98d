#pragma once

#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace oblen::test {

// One Notify call as the server got it.
struct NotifyCall {
    std::string appName;
    unsigned replacesId = 0;
    std::string icon;
    std::string summary;
    std::string body;
    std::string category;
    int expireMs = 0;
    std::chrono::steady_clock::time_point arrived;
    unsigned id = 0; // the id the server answered with
};

// The object behind the stand-in: the desktop notification server's interface.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    std::vector<NotifyCall> calls() const;

  public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireMs);
    void CloseNotification(uint id);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

  private:
    mutable std::mutex m_mutex;
    std::vector<NotifyCall> m_calls;
    uint m_lastId = 0;
};

// A desktop notification server on the test's session bus, on a thread and a bus connection
// of its own, that writes each notice down.
class FakeNotificationServer {
  public:
    FakeNotificationServer();
    ~FakeNotificationServer();
    FakeNotificationServer(const FakeNotificationServer&) = delete;
    FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

    bool ready() const { return m_ready; }
    std::vector<NotifyCall> calls() const { return m_service->calls(); }

  private:
    QThread m_thread;
    std::unique_ptr<FakeNotificationService> m_service;
    bool m_ready = false;
};

} // namespace oblen::test
