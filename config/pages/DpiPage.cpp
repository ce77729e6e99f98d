#include "config/pages/DpiPage.h"

#include "config/MainWindowLayout.h"
#include "controls/SkinSlider.h"

#include <algorithm>

namespace oblen {

namespace layout = MainWindowLayout;

namespace {

// Position p of a stage slider (1 at the top) stands for the code 93 - p. A code no position
// stands for shows at the top.
int positionOf(int32_t code) {
    return code >= 1 && code <= layout::kStagePositions ? layout::kStagePositions + 1 - code : 1;
}

int32_t codeAt(int position) {
    return layout::kStagePositions + 1 - position;
}

QString dpiText(int32_t code) {
    return QString::number(dpiOfCode(code));
}

} // namespace

DpiPage::DpiPage(DeckSession& session, WindowSkin& skin, QWidget* parent)
    : DeckPage(session, skin, parent),
      m_currentStage(
          skin.label(this, layout::kCurrentStage, {}, Qt::black, layout::kCurrentStageFontHeight)) {
    m_currentStage->setObjectName(QStringLiteral("currentStage"));
    for (int k = 0; k < layout::kStageCount; ++k) {
        addStage(k, skin);
    }
    connect(&session, &DeckSession::dpiStageReported, this, &DpiPage::showCurrentStage);
}

void DpiPage::addStage(int k, WindowSkin& skin) {
    Stage& stage = m_stages[k];
    // Made in the order Tab visits them: the stage's button, then its sliders.
    stage.button = skin.button(this, layout::stageButton(k), layout::kStagePictures,
                               skin.text(layout::stageCaptionKey(k)));
    stage.button->setObjectName(QStringLiteral("stage%1").arg(k));
    stage.button->setToggleMode(true);
    stage.button->setFont(layout::kStageFontHeight, 700);
    connect(stage.button, &SkinButton::clicked, this, [this, k] { stageClicked(k); });

    const auto slider = [&](const QRect& rect, int identifier, const SliderPictures& pictures,
                            Axis axis, AccessibleNames::Axis named) {
        SkinSlider* s =
            skin.slider(this, rect, Qt::Vertical, identifier, pictures, 1, layout::kStagePositions);
        s->setObjectName(QStringLiteral("stageSlider%1").arg(identifier));
        AccessibleNames::namePicture(*s, skin.accessibleNames().stageSlider(k, named));
        // Heard in DPI, growing upwards as the DPI does.
        s->setSpokenScale(
            {[](int position) { return static_cast<int>(dpiOfCode(codeAt(position))); },
             [](int dpi) { return positionOf(dpiCodeNearest(dpi)); }, 100,
             skin.accessibleNames().name(AccessibleNames::Name::DpiValue)});
        connect(s, &SkinSlider::valueChosen, this,
                [this, k, axis](int position) { sliderMoved(k, axis, position); });
        return s;
    };
    stage.linked = slider(layout::linkedSlider(k), layout::linkedSliderId(k),
                          layout::kLinkedSliderPictures, Axis::Both, AccessibleNames::Axis::Both);
    stage.x = slider(layout::xSlider(k), layout::xSliderId(k), layout::kXSliderPictures, Axis::X,
                     AccessibleNames::Axis::X);
    stage.y = slider(layout::ySlider(k), layout::ySliderId(k), layout::kYSliderPictures, Axis::Y,
                     AccessibleNames::Axis::Y);

    stage.lock = skin.button(this, {}, kCheckBoxPictures);
    stage.lock->setObjectName(QStringLiteral("lock%1").arg(k));
    stage.lock->setToggleMode(true);
    stage.lock->hide();
    connect(stage.lock, &SkinButton::clicked, this, [this, k] { lockClicked(k); });

    for (const auto& [rect, mark] : {std::pair{layout::kPlusMarks[k], QStringLiteral("+")},
                                     std::pair{layout::kMinusMarks[k], QStringLiteral("-")}}) {
        skin.label(this, rect, mark, Qt::black, layout::kMarkFontHeight)
            ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    stage.value = new DpiNumber(this);
    stage.value->setGeometry(layout::kStageValues[k]);
    stage.value->setTextColor(Qt::black);
    stage.value->setFont(layout::kStageValueFontHeight, 700);
    stage.value->setObjectName(QStringLiteral("stageValue%1").arg(k));
    stage.value->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A screen reader reads the number, and what it is.
    stage.value->setAccessibleDescription(skin.accessibleNames().stageNumber(k));
    connect(stage.value, &DpiNumber::dpiTyped, this, [this, k](int dpi) { dpiTyped(k, dpi); });
}

void DpiPage::refresh() {
    const auto& stages = session().displayed().DPIStageValue;
    for (int k = 0; k < layout::kStageCount; ++k) {
        const bool on = stages[k].Enabled != 0;
        m_stages[k].button->setChecked(on);
        m_stages[k].linked->setEnabled(on);
        m_stages[k].lock->setChecked(stages[k].Locked != 0);
        showSliders(k);
        showValues(k);
    }
    showCurrentStage();
}

void DpiPage::shown() {
    refresh();
}

// The button has already toggled itself. At least one stage stays on: switching off the last
// one puts its button back and changes nothing. What a switch means for the stage's slider
// shows at the next refresh.
void DpiPage::stageClicked(int k) {
    const bool on = m_stages[k].button->isChecked();
    const auto& stages = session().displayed().DPIStageValue;
    const auto off = std::count_if(stages.begin(), stages.begin() + layout::kStageCount,
                                   [](const DpiStage& s) { return s.Enabled == 0; });
    if (!on && off >= layout::kStageCount - 1) {
        m_stages[k].button->setChecked(true);
        return;
    }
    session().editDisplayed([&](ProfileRecord& r) { r.DPIStageValue[k].Enabled = on ? 1 : 0; });
}

// Locking a stage gives X the value of Y, so that one slider stands for both.
void DpiPage::lockClicked(int k) {
    const bool locked = m_stages[k].lock->isChecked();
    session().editDisplayed([&](ProfileRecord& r) {
        DpiStage& stage = r.DPIStageValue[k];
        stage.Locked = locked ? 1 : 0;
        if (locked) {
            stage.ValueX = stage.ValueY;
        }
    });
    showSliders(k);
    showValues(k);
}

// A typed number takes the nearest DPI a stage can have, for what the number shows: X, or
// both axes of a locked stage.
void DpiPage::dpiTyped(int k, int dpi) {
    const bool locked = session().displayed().DPIStageValue[k].Locked != 0;
    setCode(k, locked ? Axis::Both : Axis::X, dpiCodeNearest(dpi));
    showSliders(k);
}

void DpiPage::sliderMoved(int k, Axis axis, int position) {
    setCode(k, axis, codeAt(position));
}

void DpiPage::setCode(int k, Axis axis, int32_t code) {
    session().editDisplayed([&](ProfileRecord& r) {
        DpiStage& stage = r.DPIStageValue[k];
        if (axis != Axis::Y) {
            stage.ValueX = code;
        }
        if (axis != Axis::X) {
            stage.ValueY = code;
        }
    });
    showValues(k);
}

// A locked stage shows its one wide slider, an unlocked one a slider for each axis; the wide
// one follows Y.
void DpiPage::showSliders(int k) {
    const DpiStage& values = session().displayed().DPIStageValue[k];
    const Stage& stage = m_stages[k];
    const bool locked = values.Locked != 0;
    stage.linked->setVisible(locked);
    stage.x->setVisible(!locked);
    stage.y->setVisible(!locked);
    stage.linked->setValue(positionOf(values.ValueY));
    stage.x->setValue(positionOf(values.ValueX));
    stage.y->setValue(positionOf(values.ValueY));
}

// The label under a stage shows X; a screen reader hears each slider's own number.
void DpiPage::showValues(int k) {
    const DpiStage& values = session().displayed().DPIStageValue[k];
    const Stage& stage = m_stages[k];
    stage.value->setText(dpiText(values.ValueX));
    stage.linked->setAccessibleDescription(dpiText(values.ValueY));
    stage.x->setAccessibleDescription(dpiText(values.ValueX));
    stage.y->setAccessibleDescription(dpiText(values.ValueY));
}

void DpiPage::showCurrentStage() {
    m_currentStage->setText(
        QStringLiteral("Current Stage : %1").arg(int64_t{session().displayed().DPI} + 1));
}

} // namespace oblen

#include "moc_DpiPage.cpp"
