#include "AssignmentPage.h"

#include "MainWindowLayout.h"

namespace oblen {

AssignmentPage::AssignmentPage(DeckSession& session, WindowSkin& skin, QWidget* parent)
    : DeckPage(session, skin, parent, MainWindowLayout::kAssignmentDecal) {}

} // namespace oblen
