#pragma once

#include "config/session/DeckSession.h"
#include "controls/WindowSkin.h"

#include <QWidget>
#include <optional>

namespace oblen {

// One page of the main window. It covers the whole window, so that its controls take the
// window's coordinates, and lets clicks on its empty parts through to the window. It shows
// the session's displayed profile and changes it only through the session.
class DeckPage : public QWidget {
    Q_OBJECT

  public:
    DeckPage(DeckSession& session, WindowSkin& skin, QWidget* parent,
             std::optional<Decal> decal = {});

    // Shows the displayed profile anew.
    virtual void refresh() {}
    // The page has just been switched to.
    virtual void shown() {}
    // The user pressed the window's background (to drag it).
    virtual void backgroundPressed() {}

  protected:
    void paintEvent(QPaintEvent* event) override;

    DeckSession& session() { return m_session; }
    WindowSkin& skin() { return m_skin; }

  private:
    DeckSession& m_session;
    WindowSkin& m_skin;
    std::optional<Decal> m_decal;
};

} // namespace oblen
