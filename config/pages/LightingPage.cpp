#include "config/pages/LightingPage.h"

#include "config/MainWindowLayout.h"

#include <algorithm>

namespace oblen {

namespace layout = MainWindowLayout;
using layout::OptionGroup;

namespace {

// A stored mode that is not one of the page's shows as the first mode.
int modeToShow(int32_t mode) {
    return mode >= 0 && mode < layout::kModeCount ? mode : 0;
}

// Modes with options keep their pair in the profile; the mode without an effect has none.
bool hasOptions(int mode) {
    return mode < kLedModeStateCount;
}

int optionShowing(const layout::OptionGroupPlace& group, const LedModeState& pair) {
    const auto& values = group.values;
    const auto found = std::find(values.begin(), values.end(), pair.*group.value);
    return found == values.end() ? 0 : static_cast<int>(found - values.begin());
}

} // namespace

LightingPage::LightingPage(DeckSession& session, WindowSkin& skin, QWidget* parent)
    : DeckPage(session, skin, parent, layout::kLightingDecal) {
    // Made in the order Tab visits them: the upper modes, the colours, the options from left
    // to right, the lower modes.
    for (int m = 0; m < layout::kModeCount; ++m) {
        if (m == layout::kModeCount / 2) {
            for (std::size_t k = 0; k < m_colours.size(); ++k) {
                const char* picture = layout::kColourButtons[k].picture;
                SkinButton* colour = skin.button(this, layout::colourButton(static_cast<int>(k)),
                                                 {picture, picture, picture, picture});
                colour->setObjectName(QStringLiteral("colour%1").arg(k));
                colour->setBackColor(QColor(layout::kLightingTray));
                AccessibleNames::namePicture(*colour,
                                             skin.accessibleNames().colour(static_cast<int>(k)));
                connect(colour, &SkinButton::clicked, this,
                        [this, k] { colourClicked(static_cast<int>(k)); });
                m_colours[k] = colour;
            }
            for (const OptionGroup group :
                 {OptionGroup::C, OptionGroup::D, OptionGroup::A, OptionGroup::B, OptionGroup::E}) {
                addOptionGroup(group, skin);
            }
        }
        SkinButton* mode = skin.button(this, layout::modeButton(m),
                                       m < layout::kModeCount / 2 ? layout::kUpperModePictures
                                                                  : layout::kLowerModePictures,
                                       skin.text(layout::modeCaptionKey(m)));
        mode->setObjectName(QStringLiteral("mode%1").arg(m));
        mode->setToggleMode(true);
        mode->setFont(layout::kModeFontHeight, 700);
        mode->setTextColors(Qt::black, Qt::black, Qt::black);
        mode->setCaptionRect(QRect(QPoint(0, 0), layout::modeButton(m).size()));
        mode->setBackColor(QColor(layout::kLightingTray));
        // Exactly one is checked.
        mode->setAccessibleRole(QAccessible::RadioButton);
        connect(mode, &SkinButton::clicked, this, [this, m] { modeClicked(m); });
        m_modes[m] = mode;
    }

    for (int i = 0; i < layout::kLightingLabelCount; ++i) {
        const layout::LightingLabelPlace& place = layout::kLightingLabels[i];
        if (!place.rect.isEmpty()) {
            m_labels[i] = skin.label(this, place.rect, skin.text(place.captionKey), Qt::white,
                                     layout::kLightingLabelFontHeight);
        }
    }
    connect(&session, &DeckSession::lightingModeReported, this, &LightingPage::modeReported);
}

void LightingPage::addOptionGroup(OptionGroup group, WindowSkin& skin) {
    const auto g = static_cast<std::size_t>(group);
    const layout::OptionGroupPlace& place = layout::kOptionGroups[g];
    // The group's label names its options to a screen reader.
    const QString groupName = skin.text(
        layout::kLightingLabels[static_cast<int>(layout::kOptionGroupLabels[g])].captionKey);
    for (int j = 0; j < layout::kOptionsPerGroup; ++j) {
        SkinButton* box =
            skin.checkBox(this, layout::optionBox(group, j), skin.text(place.firstCaptionKey + j),
                          kCheckBoxFontHeight, Qt::white);
        box->setObjectName(
            QStringLiteral("option%1%2").arg(QChar('A' + static_cast<int>(g))).arg(j));
        box->setAccessibleRole(QAccessible::RadioButton);
        box->setAccessibleDescription(groupName);
        connect(box, &SkinButton::clicked, this, [this, group, j] { optionClicked(group, j); });
        m_options[g][j] = box;
    }
}

void LightingPage::refresh() {
    showMode(modeToShow(session().displayed().LedMode1));
}

void LightingPage::shown() {
    refresh();
}

// Checks the mode's button, shows the controls the mode uses and checks the options of its
// stored pair.
void LightingPage::showMode(int mode) {
    m_shownMode = mode;
    for (int m = 0; m < layout::kModeCount; ++m) {
        m_modes[m]->setChecked(m == mode);
    }
    const layout::ModeView& view = layout::kModeViews[mode];
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (m_labels[i] != nullptr) {
            m_labels[i]->setVisible(view.labels & layout::bit(layout::LightingLabel(i)));
        }
    }
    for (std::size_t g = 0; g < m_options.size(); ++g) {
        for (SkinButton* box : m_options[g]) {
            box->setVisible(view.groups & layout::bit(OptionGroup(g)));
        }
    }
    for (SkinButton* colour : m_colours) {
        colour->setVisible(view.colours);
    }
    if (hasOptions(mode)) {
        showOptions(session().displayed().LEDSTATE_INFO[mode]);
    }
}

// Each group checks the option of its value; one not on its scale shows as the first option.
// Twin groups read the same value, so they always show the same option.
void LightingPage::showOptions(const LedModeState& pair) {
    for (std::size_t g = 0; g < m_options.size(); ++g) {
        const int showing = optionShowing(layout::kOptionGroups[g], pair);
        for (int j = 0; j < layout::kOptionsPerGroup; ++j) {
            m_options[g][j]->setChecked(j == showing);
        }
    }
}

// The page shows the change before it is written, and input waits while the agent writes it,
// so no click can come between the page, the files and the mouse.
void LightingPage::modeClicked(int mode) {
    showMode(mode);
    session().changeLighting([mode](ProfileRecord& r) { r.LedMode1 = mode; });
}

// Colours and options belong to the mode the page shows; a stored mode the page cannot show
// gives way to it, so that what the user sees is what the files and the mouse get.
void LightingPage::colourClicked(int colour) {
    session().changeLighting(
        [mode = m_shownMode, value = layout::kColourButtons[colour].colour](ProfileRecord& r) {
            r.LedMode1 = mode;
            r.LedColor[mode] = value;
        });
}

void LightingPage::optionClicked(OptionGroup group, int option) {
    const int mode = m_shownMode;
    if (!hasOptions(mode)) {
        return;
    }
    const layout::OptionGroupPlace& place = layout::kOptionGroups[static_cast<int>(group)];
    LedModeState pair = session().displayed().LEDSTATE_INFO[mode];
    pair.*place.value = place.values[option];
    showOptions(pair);
    session().changeLighting([mode, pair](ProfileRecord& r) {
        r.LedMode1 = mode;
        r.LEDSTATE_INFO[mode] = pair;
    });
}

// A mode the page cannot show is stored by the session, and shows as the first mode at the
// next refresh.
void LightingPage::modeReported(int mode) {
    if (mode >= 0 && mode < layout::kModeCount) {
        showMode(mode);
    }
}

} // namespace oblen

#include "moc_LightingPage.cpp"
