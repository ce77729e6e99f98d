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

  public:
    explicit DeckService(DeckSession& session, QObject* parent = nullptr);

    // Puts the object on the session bus; false when that fails.
    bool publish();

  public slots:
    void Activate();
    void Close();
    void ShowApplicationProfiles();

  private:
    DeckSession& m_session;
};

} // namespace oblen
