#include "agent/DeckWatch.h"

#include "platform/BusNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace oblen {
namespace {

const QString kActive = QStringLiteral("Active");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Runs then with the answer to call once it comes.
template <typename Reply, typename Then>
void whenAnswered(QObject* context, const QDBusPendingCall& call, Then then) {
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [then](QDBusPendingCallWatcher* answered) {
                         answered->deleteLater();
                         const Reply reply = *answered;
                         if (!reply.isError()) {
                             then(reply.value());
                         }
                     });
}

} // namespace

DeckWatch::DeckWatch(QObject* parent)
    : QObject(parent),
      m_watcher(QString::fromLatin1(bus::kDeckService), QDBusConnection::sessionBus(),
                QDBusServiceWatcher::WatchForOwnerChange) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(QString::fromLatin1(bus::kDeckService), QString::fromLatin1(bus::kDeckPath),
                kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    connect(
        &m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& owner) { onOwnerChanged(owner); });
    // The program may run already: its name and its window's state, once each.
    whenAnswered<QDBusPendingReply<QString>>(
        this,
        bus.interface()->asyncCall(QStringLiteral("GetNameOwner"),
                                   QString::fromLatin1(bus::kDeckService)),
        [this](const QString& owner) {
            if (m_owner.isEmpty()) {
                onOwnerChanged(owner);
            }
        });
}

void DeckWatch::onOwnerChanged(const QString& owner) {
    m_owner = owner;
    m_inFront = false;
    if (!owner.isEmpty()) {
        readActive();
    }
}

void DeckWatch::readActive() {
    QDBusMessage get = QDBusMessage::createMethodCall(QString::fromLatin1(bus::kDeckService),
                                                      QString::fromLatin1(bus::kDeckPath),
                                                      kPropertiesInterface, QStringLiteral("Get"));
    get << QString::fromLatin1(bus::kDeckInterface) << kActive;
    whenAnswered<QDBusPendingReply<QDBusVariant>>(
        this, QDBusConnection::sessionBus().asyncCall(get),
        [this, changes = m_changes](const QDBusVariant& active) {
            if (changes == m_changes) {
                m_inFront = active.variant().toBool();
            }
        });
}

void DeckWatch::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList&) {
    if (interface == QLatin1String(bus::kDeckInterface) && changed.contains(kActive)) {
        m_inFront = changed.value(kActive).toBool();
        ++m_changes;
    }
}

} // namespace oblen

#include "moc_DeckWatch.cpp"
