#pragma once

#include "config/pages/DeckPage.h"
#include "config/pages/DpiNumber.h"
#include "config/pages/PerformanceLayout.h"

#include <array>

namespace oblen {

class SkinLabel;
class SkinSlider;

// Page 2: the five DPI stages and the stage in use. Each stage has its on/off button, one
// slider moving X and Y together while the stage is locked or one slider for each axis while
// it is not, and the DPI number of X. Edits stay in memory until a command writes them.
class DpiPage : public DeckPage {
    Q_OBJECT

  public:
    DpiPage(DeckSession& session, WindowSkin& skin, QWidget* parent);

    void refresh() override;
    void shown() override;

  private:
    enum class Axis { Both, X, Y };
    struct Stage {
        SkinButton* button = nullptr;
        // Never shown: a stage's lock comes only from the profile files.
        SkinButton* lock = nullptr;
        SkinSlider* linked = nullptr;
        SkinSlider* x = nullptr;
        SkinSlider* y = nullptr;
        DpiNumber* value = nullptr;
    };

    void addStage(int k, WindowSkin& skin);
    void stageClicked(int k);
    void lockClicked(int k);
    void sliderMoved(int k, Axis axis, int position);
    void dpiTyped(int k, int dpi);
    void setCode(int k, Axis axis, int32_t code);
    void showSliders(int k);
    void showValues(int k);
    void showCurrentStage();

    SkinLabel* m_currentStage;
    std::array<Stage, MainWindowLayout::kStageCount> m_stages;
};

} // namespace oblen
