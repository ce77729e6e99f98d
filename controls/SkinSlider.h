#pragma once

#include "controls/FocusMark.h"
#include "controls/SkinSliderThumb.h"
#include "controls/SpokenScale.h"

#include <QAbstractSlider>
#include <QImage>

namespace oblen {

// A picture slider: the track picture, and inside it the thumb the user drags. Horizontal
// sliders grow to the right, vertical ones downwards (the minimum at the top). Besides the
// mouse, arrows move the thumb one step the way they point, Page Up and Page Down by the page
// step, Home and End to either end, and the wheel by steps.
//
// Two signals tell a value apart by who set it:
//  - valueChosen(value, identifier): the user set it. Fires for every user action (thumb
//    released, track clicked: once on the press and once on the release, arrow keys, Page
//    Up/Down, Home/End, the wheel, a screen reader setting the value) and never for setValue
//    or setRange. Store settings from this signal only.
//  - QAbstractSlider::valueChanged(int): any change of the shown value, by code too.
class SkinSlider : public QAbstractSlider {
    Q_OBJECT

  public:
    SkinSlider(Qt::Orientation orientation, int identifier, const QImage& thumbPicture,
               const QImage& disabledThumbPicture, QWidget* owner);

    // The track picture belongs to the owner and must outlive the slider.
    void setBarImage(const QImage* image);
    // Keeps the value; one now outside the range shows the minimum. Notifies nobody.
    void setRange(int min, int max);
    // Shows a stored setting: a value outside the range shows and keeps the minimum. Moves
    // the thumb to the value's place and notifies nobody (no valueChosen).
    void setValue(int value);
    // Sets a value as the user does (a screen reader uses it): shows it, emits valueChosen.
    void chooseValue(int value);
    int identifier() const { return m_identifier; }
    // What a screen reader hears; without, the positions themselves.
    void setSpokenScale(SpokenScale scale) { m_spokenScale = std::move(scale); }
    const SpokenScale& spokenScale() const { return m_spokenScale; }
    SkinSliderThumb* thumb() const { return m_thumb; }

  signals:
    void valueChosen(int value, int identifier);

  protected:
    void sliderChange(SliderChange change) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void clickAt(const QPoint& point);
    void placeThumb();
    int valueAtThumb(int edge) const;
    void thumbMoved(int edge);
    void thumbReleased(int edge);
    int length() const;
    template <typename Handle> void byUser(Handle handle);

    int m_identifier;
    const QImage* m_barImage = nullptr;
    SkinSliderThumb* m_thumb;
    bool m_thumbDropped = false; // the user dropped the thumb where it is: leave it there
    FocusMark m_focusMark;
    SpokenScale m_spokenScale;
};

} // namespace oblen
