#include "SkinSliderAccessible.h"

#include "SkinSlider.h"

namespace oblen {

SkinSliderAccessible::SkinSliderAccessible(SkinSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider) {}

SkinSlider* SkinSliderAccessible::slider() const {
    return static_cast<SkinSlider*>(widget());
}

QString SkinSliderAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return QString::number(slider()->value());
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
    return slider()->value();
}

void SkinSliderAccessible::setCurrentValue(const QVariant& value) {
    if (slider()->isEnabled()) {
        slider()->chooseValue(value.toInt());
    }
}

QVariant SkinSliderAccessible::maximumValue() const {
    return slider()->maximum();
}

QVariant SkinSliderAccessible::minimumValue() const {
    return slider()->minimum();
}

QVariant SkinSliderAccessible::minimumStepSize() const {
    return slider()->singleStep();
}

} // namespace oblen
