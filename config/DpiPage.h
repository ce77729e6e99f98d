#pragma once

#include "DeckPage.h"

namespace oblen {

class SkinLabel;

// Page 2: the five DPI stages and the stage in use.
class DpiPage : public DeckPage {
    Q_OBJECT

  public:
    DpiPage(DeckSession& session, WindowSkin& skin, QWidget* parent);

    void refresh() override;
    void shown() override;

  private:
    void showCurrentStage();

    SkinLabel* m_currentStage;
};

} // namespace oblen
