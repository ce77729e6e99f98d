#pragma once

#include "config/pages/DeckPage.h"
#include "config/pages/LightingLayout.h"

#include <array>

namespace oblen {

class SkinLabel;

// Page 3: the lighting mode, its colour and its options. Unlike the other pages, each change
// goes to the mouse at once: the session writes the lighting of the five profile files and has
// the agent write it into the mouse, so that the user sees the effect while choosing.
class LightingPage : public DeckPage {
    Q_OBJECT

  public:
    LightingPage(DeckSession& session, WindowSkin& skin, QWidget* parent);

    void refresh() override;
    void shown() override;

  private:
    using OptionBoxes = std::array<SkinButton*, MainWindowLayout::kOptionsPerGroup>;

    void addOptionGroup(MainWindowLayout::OptionGroup group, WindowSkin& skin);
    void showMode(int mode);
    void showOptions(const LedModeState& pair);
    void modeClicked(int mode);
    void colourClicked(int colour);
    void optionClicked(MainWindowLayout::OptionGroup group, int option);
    void modeReported(int mode);

    // Each a stop of Tab; the page keeps exactly one mode and one option of each group checked.
    std::array<SkinButton*, MainWindowLayout::kModeCount> m_modes{};
    std::array<SkinButton*, MainWindowLayout::kColourButtons.size()> m_colours{};
    std::array<OptionBoxes, MainWindowLayout::kOptionGroupCount> m_options{};
    // The hint has no place and is not made.
    std::array<SkinLabel*, MainWindowLayout::kLightingLabelCount> m_labels{};
    // The mode whose button is checked and whose controls show.
    int m_shownMode = 0;
};

} // namespace oblen
