#pragma once

#include "DeckPage.h"

namespace oblen {

// Page 1: the mouse's buttons and what each does, with the basic pointer settings.
class AssignmentPage : public DeckPage {
    Q_OBJECT

  public:
    AssignmentPage(DeckSession& session, WindowSkin& skin, QWidget* parent);
};

} // namespace oblen
