#pragma once

#include <QAccessibleWidget>

namespace oblen {

class SkinSlider;

// A picture slider as a screen reader sees it: a slider with its value and range, in what its
// positions stand for (its spoken scale). A value the screen reader sets counts as the user's,
// like a key press on the slider.
class SkinSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit SkinSliderAccessible(SkinSlider* slider);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    SkinSlider* slider() const;
    int spokenAt(int position) const;
};

} // namespace oblen
