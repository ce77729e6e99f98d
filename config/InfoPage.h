#pragma once

#include "DeckPage.h"

namespace oblen {

// Page 4: what the program is, in five centred lines, and the button that opens "Profiles by
// application".
class InfoPage : public DeckPage {
    Q_OBJECT

  public:
    InfoPage(DeckSession& session, WindowSkin& skin, QWidget* parent);
};

} // namespace oblen
