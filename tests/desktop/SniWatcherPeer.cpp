// A StatusNotifierItem host's side of the protocol, as a desktop panel offers it on the session
// bus: "sni_watcher_peer LOG" owns org.kde.StatusNotifierWatcher, says that a host is there,
// and logs each item that registers ("item SERVICE").
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <fstream>

namespace {

class Watcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

  public:
    explicit Watcher(std::string log) : m_log(std::move(log)) {}

    QStringList items() const { return m_items; }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

  public slots:
    void RegisterStatusNotifierItem(const QString& service) {
        // An item may give its path instead of its bus name; the sender is the service then.
        const QString name = service.startsWith(QLatin1Char('/')) ? message().service() : service;
        m_items << name;
        std::ofstream(m_log, std::ios::app) << "item " << name.toStdString() << "\n";
        emit StatusNotifierItemRegistered(name);
    }
    void RegisterStatusNotifierHost(const QString&) {}

  signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

  private:
    std::string m_log;
    QStringList m_items;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        return 2;
    }
    Watcher watcher(argv[1]);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllContents) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        return 1;
    }
    std::ofstream(argv[1], std::ios::app) << "ready\n";
    return application.exec();
}

#include "SniWatcherPeer.moc"
