#include "config/pages/PointerSettingsPanel.h"

#include "config/pages/PerformanceLayout.h"

namespace oblen {

namespace layout = MainWindowLayout;

namespace {

// The panel covers only its own part of the page, so that the button rows beside it keep
// their clicks; its controls take places relative to it.
QRect inPanel(const QRect& windowRect) {
    return windowRect.translated(-layout::kPointerSettingsArea.topLeft());
}

int pollingBoxOf(int32_t rate) {
    for (std::size_t i = 0; i < layout::kPollingBoxes.size(); ++i) {
        if (layout::kPollingBoxes[i].rate == rate) {
            return static_cast<int>(i);
        }
    }
    return layout::kUnknownRateBox;
}

} // namespace

PointerSettingsPanel::PointerSettingsPanel(DeckSession& session, WindowSkin& skin, QWidget* page)
    : QWidget(page), m_session(session) {
    setGeometry(layout::kPointerSettingsArea);
    for (std::size_t k = 0; k < layout::kPointerSliders.size(); ++k) {
        const layout::PointerSlider& place = layout::kPointerSliders[k];
        SkinLabel* label = skin.label(this, inPanel(place.label), skin.text(place.captionKey),
                                      Qt::black, layout::kPanelLabelFontHeight);
        SkinSlider* slider =
            skin.slider(this, inPanel(place.rect), Qt::Horizontal, place.identifier,
                        {place.track, layout::kPointerThumb, layout::kPointerThumb},
                        layout::kPointerSliderMinimum, place.maximum);
        slider->setObjectName(QStringLiteral("pointerSlider%1").arg(place.identifier));
        // The label above names the slider to a screen reader, which hears its step.
        label->setBuddy(slider);
        slider->setSpokenScale(SpokenScale::positions(
            skin.accessibleNames().name(AccessibleNames::Name::PointerStep)));
        connect(slider, &SkinSlider::valueChosen, this, [this, field = place.field](int value) {
            m_session.editDisplayed([&](ProfileRecord& r) { r.*field = value; });
        });
        m_sliders[k] = slider;
    }

    const QString group = skin.text(layout::kPollingCaptionKey);
    skin.label(this, inPanel(layout::kPollingLabel), group, Qt::black,
               layout::kPanelLabelFontHeight);
    for (std::size_t i = 0; i < layout::kPollingBoxes.size(); ++i) {
        const layout::PollingBox& place = layout::kPollingBoxes[i];
        SkinButton* box = skin.checkBox(this, inPanel(place.rect), skin.text(place.captionKey),
                                        kCheckBoxFontHeight, Qt::black);
        box->setObjectName(QStringLiteral("pollingBox%1").arg(i));
        // Exactly one is checked: to a screen reader they are radio buttons of one group.
        box->setAccessibleRole(QAccessible::RadioButton);
        box->setAccessibleDescription(group);
        connect(box, &SkinButton::clicked, this,
                [this, i] { pollingBoxClicked(static_cast<int>(i)); });
        m_pollingBoxes[i] = box;
    }

    connect(&session, &DeckSession::refreshRequested, this, &PointerSettingsPanel::refresh);
    connect(&session, &DeckSession::pollingRateReported, this,
            &PointerSettingsPanel::showPollingRate);
    connect(&session, &DeckSession::pointerSpeedReported, this,
            &PointerSettingsPanel::showPointerSpeed);
    refresh();
}

void PointerSettingsPanel::refresh() {
    const ProfileRecord& profile = m_session.displayed();
    for (std::size_t k = 0; k < m_sliders.size(); ++k) {
        m_sliders[k]->setValue(profile.*layout::kPointerSliders[k].field);
    }
    showPollingRate();
}

void PointerSettingsPanel::pollingBoxClicked(int box) {
    m_session.editDisplayed(
        [rate = layout::kPollingBoxes[box].rate](ProfileRecord& r) { r.PollingRate = rate; });
    showPollingRate();
}

void PointerSettingsPanel::showPollingRate() {
    const int checked = pollingBoxOf(m_session.displayed().PollingRate);
    for (std::size_t i = 0; i < m_pollingBoxes.size(); ++i) {
        m_pollingBoxes[i]->setChecked(static_cast<int>(i) == checked);
    }
}

void PointerSettingsPanel::showPointerSpeed() {
    for (std::size_t k = 0; k < m_sliders.size(); ++k) {
        if (layout::kPointerSliders[k].field == &ProfileRecord::MouseSensitivity) {
            m_sliders[k]->setValue(m_session.displayed().MouseSensitivity);
        }
    }
}

} // namespace oblen

#include "moc_PointerSettingsPanel.cpp"
