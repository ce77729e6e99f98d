#include "DBusMessageSender.h"

#include "BusLog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>

namespace oblen {

Q_LOGGING_CATEGORY(lcBus, "oblen.bus", qtLogLevel())

namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QDBusMessage messageCall(BusPeer to, uint32_t message, int64_t wParam, int64_t lParam) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        qt(busName(to)), qt(kBusPath), qt(kBusInterface), QStringLiteral("Message"));
    call << static_cast<uint>(message) << static_cast<qlonglong>(wParam)
         << static_cast<qlonglong>(lParam);
    // A missing window is no reason to start anything.
    call.setAutoStartService(false);
    return call;
}

// The bus daemon's refusals of a call to a name nobody owns: the second when the call may not
// start a service.
bool isNotRunning(const QString& error) {
    return error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

} // namespace

std::string_view busName(BusPeer peer) {
    switch (peer) {
    case BusPeer::Agent:
        return "org.oblen.kx7.Tunelink";
    case BusPeer::Config:
        return "org.oblen.kx7.Tunedeck";
    case BusPeer::Beacon:
        return "org.oblen.kx7.Beacon";
    }
    return {};
}

bool DBusMessageSender::isPresent(BusPeer peer) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() != nullptr &&
           bus.interface()->isServiceRegistered(qt(busName(peer))).value();
}

SendResult DBusMessageSender::send(BusPeer to, uint32_t message, int64_t wParam, int64_t lParam) {
    // No lookup first: the call itself fails at once when the name has no owner, and every
    // round trip to the bus daemon is time the user waits for.
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusMessage call = messageCall(to, message, wParam, lParam);
    const int timeoutMs = static_cast<int>(kSendTimeout.count());
    QDBusMessage reply;
    if (m_waiting == Waiting::EventLoop) {
        const QDBusPendingCall pending = bus.asyncCall(call, timeoutMs);
        QDBusPendingCallWatcher watcher(pending);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        if (!watcher.isFinished()) {
            loop.exec();
        }
        reply = watcher.reply();
    } else {
        reply = bus.call(call, QDBus::Block, timeoutMs);
    }
    if (reply.type() == QDBusMessage::ErrorMessage && isNotRunning(reply.errorName())) {
        qCDebug(lcBus) << "message" << message << "not sent:" << qt(busName(to))
                       << "is not running";
        return {SendResult::Status::NoReceiver};
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        qCWarning(lcBus) << "message" << message << "to" << qt(busName(to))
                         << "got no answer:" << reply.errorMessage();
        return {SendResult::Status::NoAnswer};
    }
    return {SendResult::Status::Answered, reply.arguments().front().toLongLong()};
}

bool DBusMessageSender::post(BusPeer to, uint32_t message, int64_t wParam, int64_t lParam) {
    if (!isPresent(to)) {
        return false;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.send(messageCall(to, message, wParam, lParam))) {
        return false;
    }
    // send() only queues the message. A call to the bus itself returns after everything
    // queued before it was handed over, so a sender that ends right after posting (tunectl)
    // loses nothing; the receiver's handler is still not waited for.
    bus.interface()->isServiceRegistered(qt(busName(to)));
    return true;
}

} // namespace oblen
