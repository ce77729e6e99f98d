#include "AssignmentPage.h"

#include "MainWindowLayout.h"
#include "PointerSettingsPanel.h"

namespace oblen {

AssignmentPage::AssignmentPage(DeckSession& session, WindowSkin& skin, QWidget* parent)
    : DeckPage(session, skin, parent, MainWindowLayout::kAssignmentDecal) {
    new PointerSettingsPanel(session, skin, this);
}

} // namespace oblen
