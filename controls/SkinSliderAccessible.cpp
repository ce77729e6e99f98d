#include "controls/SkinSliderAccessible.h"

#include "controls/SkinSlider.h"

#include <algorithm>

namespace oblen {

SkinSliderAccessible::SkinSliderAccessible(SkinSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider) {}

SkinSlider* SkinSliderAccessible::slider() const {
    return static_cast<SkinSlider*>(widget());
}

int SkinSliderAccessible::spokenAt(int position) const {
    return slider()->spokenScale().valueAt(position);
}

QString SkinSliderAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        QString spoken = slider()->spokenScale().text.arg(spokenAt(slider()->value()));
        if (spoken.contains(QLatin1String("%2"))) { // the largest value, where the text has it
            spoken = spoken.arg(maximumValue().toInt());
        }
        return spoken;
    }
    return QAccessibleWidget::text(t);
}

void* SkinSliderAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QVariant SkinSliderAccessible::currentValue() const {
    return spokenAt(slider()->value());
}

void SkinSliderAccessible::setCurrentValue(const QVariant& value) {
    if (slider()->isEnabled()) {
        slider()->chooseValue(slider()->spokenScale().positionOf(value.toInt()));
    }
}

// The ends in the values' order, whichever end of the slider each lies at.
QVariant SkinSliderAccessible::maximumValue() const {
    return std::max(spokenAt(slider()->minimum()), spokenAt(slider()->maximum()));
}

QVariant SkinSliderAccessible::minimumValue() const {
    return std::min(spokenAt(slider()->minimum()), spokenAt(slider()->maximum()));
}

QVariant SkinSliderAccessible::minimumStepSize() const {
    return slider()->spokenScale().step;
}

} // namespace oblen
