#include "config/session/DeckService.h"

#include "config/session/Deck1Adaptor.h"
#include "config/session/DeckSession.h"
#include "platform/BusNames.h"
#include "platform/PropertiesChanged.h"

#include <QDBusConnection>

namespace oblen {

DeckService::DeckService(DeckSession& session, QObject* parent)
    : QObject(parent), m_session(session) {
    new Deck1Adaptor(this);
}

bool DeckService::publish() {
    return QDBusConnection::sessionBus().registerObject(QString::fromLatin1(bus::kDeckPath), this,
                                                        QDBusConnection::ExportAdaptors);
}

void DeckService::setActive(bool active) {
    if (std::exchange(m_active, active) == active) {
        return;
    }
    QDBusConnection::sessionBus().send(propertiesChanged(bus::kDeckPath, bus::kDeckInterface,
                                                         {{QStringLiteral("Active"), active}}));
}

void DeckService::Activate() {
    m_session.requestComeForward();
}

void DeckService::Close() {
    m_session.requestClose();
}

void DeckService::ShowApplicationProfiles() {
    m_session.requestApplicationProfiles();
}

} // namespace oblen

#include "moc_DeckService.cpp"
