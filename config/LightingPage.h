#pragma once

#include "DeckPage.h"

namespace oblen {

// Page 3: the lighting mode, its colour and options.
class LightingPage : public DeckPage {
    Q_OBJECT

  public:
    LightingPage(DeckSession& session, WindowSkin& skin, QWidget* parent);
};

} // namespace oblen
