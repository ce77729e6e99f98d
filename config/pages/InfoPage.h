#pragma once

#include "config/pages/DeckPage.h"

namespace oblen {

class SkinButton;

// Page 4: what the program is, in five centred lines, the switch for the agent's desktop
// notices of changes made on the mouse, and the button that opens "Profiles by application".
class InfoPage : public DeckPage {
    Q_OBJECT

  public:
    InfoPage(DeckSession& session, WindowSkin& skin, QWidget* parent);

    void shown() override;

  private:
    SkinButton* m_noticesSwitch;
};

} // namespace oblen
