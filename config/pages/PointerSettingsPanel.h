#pragma once

#include "config/session/DeckSession.h"
#include "controls/WindowSkin.h"

#include <QWidget>
#include <array>

namespace oblen {

// Page 1's pointer settings beside the button rows: acceleration, pointer speed, wheel scroll
// lines and double-click speed as sliders, and the polling rate as four boxes of which one is
// checked. They change the displayed profile in memory only; the commands write it. The panel
// follows the session by itself, so that the page hosting it need only make it.
class PointerSettingsPanel : public QWidget {
    Q_OBJECT

  public:
    PointerSettingsPanel(DeckSession& session, WindowSkin& skin, QWidget* page);

    // Shows the displayed profile's settings.
    void refresh();

  private:
    void pollingBoxClicked(int box);
    void showPollingRate();
    void showPointerSpeed();

    DeckSession& m_session;
    std::array<SkinSlider*, 4> m_sliders{};
    // Each a stop of Tab; the panel keeps exactly one checked.
    std::array<SkinButton*, 4> m_pollingBoxes{};
};

} // namespace oblen
