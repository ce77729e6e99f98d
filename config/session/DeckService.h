#pragma once

#include <QObject>

namespace oblen {

class DeckSession;

// The object behind the configuration program's API, org.oblen.kx7.Deck1 on
// /org/oblen/kx7/Deck (its adaptor is generated from the interface description): the agent's
// tray and a second start bring the window forward, open its dialog of profiles by
// application or close it through it.
class DeckService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ active)

  public:
    explicit DeckService(DeckSession& session, QObject* parent = nullptr);

    // Puts the object on the session bus; false when that fails.
    bool publish();

    bool active() const { return m_active; }
    // Whether a window of the program is the active one; a change is signalled on the bus.
    void setActive(bool active);

  public slots:
    void Activate();
    void Close();
    void ShowApplicationProfiles();

  private:
    DeckSession& m_session;
    bool m_active = false;
};

} // namespace oblen
