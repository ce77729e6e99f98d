#include "LightingPage.h"

#include "MainWindowLayout.h"

namespace oblen {

LightingPage::LightingPage(DeckSession& session, WindowSkin& skin, QWidget* parent)
    : DeckPage(session, skin, parent, MainWindowLayout::kLightingDecal) {}

} // namespace oblen
