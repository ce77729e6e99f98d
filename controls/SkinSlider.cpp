#include "controls/SkinSlider.h"

#include "controls/SkinAccessibility.h"
#include "controls/SliderMath.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace oblen {

SkinSlider::SkinSlider(Qt::Orientation orientation, int identifier, const QImage& thumbPicture,
                       const QImage& disabledThumbPicture, QWidget* owner)
    : QAbstractSlider(owner), m_identifier(identifier),
      m_thumb(new SkinSliderThumb(orientation, thumbPicture, disabledThumbPicture, this)) {
    installSkinAccessibility();
    setOrientation(orientation);
    // The value of a vertical slider grows downwards; so Up lowers it, and moves the thumb up.
    setInvertedControls(orientation == Qt::Vertical);
    // A dragged thumb sets the value where it is let go, not on the way.
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    QAbstractSlider::setRange(0, 10);
    QAbstractSlider::setValue(0);
    m_spokenScale = SpokenScale::positions(QStringLiteral("%1"));
    connect(m_thumb, &SkinSliderThumb::pressed, this, [this] { setSliderDown(true); });
    connect(m_thumb, &SkinSliderThumb::dragged, this, &SkinSlider::thumbMoved);
    connect(m_thumb, &SkinSliderThumb::released, this, &SkinSlider::thumbReleased);
    placeThumb();
}

int SkinSlider::length() const {
    return orientation() == Qt::Horizontal ? width() : height();
}

void SkinSlider::setBarImage(const QImage* image) {
    m_barImage = image;
    update();
}

void SkinSlider::setRange(int min, int max) {
    const int kept = value();
    QAbstractSlider::setRange(min, max);
    setValue(kept);
}

void SkinSlider::setValue(int value) {
    QAbstractSlider::setValue(SliderMath::acceptedValue(value, minimum(), maximum()));
    placeThumb(); // also when the value stays: a thumb the user dropped goes to its place
}

void SkinSlider::chooseValue(int value) {
    setValue(std::clamp(value, minimum(), maximum()));
    emit valueChosen(this->value(), m_identifier);
}

// The track is the slider's whole length, taken as it is now: a slider may be sized before it
// is first shown, when no resize event has come yet.
void SkinSlider::placeThumb() {
    m_thumb->setTrack(0, length());
    m_thumb->moveEdge(
        SliderMath::thumbPosition(value(), minimum(), maximum(), 0, length(), m_thumb->length()));
}

int SkinSlider::valueAtThumb(int edge) const {
    const int track = m_thumb->trackMax() - m_thumb->trackMin();
    const int step = maximum() > minimum() ? track / (maximum() - minimum()) : 0;
    return SliderMath::valueAt(edge, m_thumb->trackMin(), track - m_thumb->length(), step,
                               minimum(), maximum());
}

void SkinSlider::thumbMoved(int edge) {
    setSliderPosition(valueAtThumb(edge));
}

// The value is taken from where the thumb lies, and the thumb stays there.
void SkinSlider::thumbReleased(int edge) {
    setSliderPosition(valueAtThumb(edge));
    m_thumbDropped = true;
    setSliderDown(false);
    m_thumbDropped = false;
    emit valueChosen(value(), m_identifier);
}

void SkinSlider::sliderChange(SliderChange change) {
    QAbstractSlider::sliderChange(change);
    if (change == SliderValueChange && !m_thumbDropped) {
        placeThumb();
    }
}

void SkinSlider::resizeEvent(QResizeEvent*) {
    placeThumb();
}

void SkinSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_barImage && !m_barImage->isNull()) {
        painter.drawImage(rect(), *m_barImage);
    }
    if (m_focusMark.shownOn(*this)) {
        FocusMark::paint(painter, rect());
    }
}

// Both the press and the release set the value, so a click notifies twice, as it always has.
void SkinSlider::clickAt(const QPoint& point) {
    const int p = orientation() == Qt::Horizontal ? point.x() : point.y();
    const int step = maximum() > minimum() ? length() / (maximum() - minimum()) : 0;
    chooseValue(SliderMath::valueAt(p, 0, length(), step, minimum(), maximum()));
}

void SkinSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        clickAt(event->position().toPoint());
    }
}

void SkinSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        clickAt(event->position().toPoint());
    }
}

// Runs Qt's own key or wheel handling and reports the value it set as the user's.
template <typename Handle> void SkinSlider::byUser(Handle handle) {
    const int before = value();
    handle();
    if (value() != before) {
        emit valueChosen(value(), m_identifier);
    }
}

void SkinSlider::keyPressEvent(QKeyEvent* event) {
    m_focusMark.keyUsed();
    byUser([&] { QAbstractSlider::keyPressEvent(event); });
    update();
}

void SkinSlider::wheelEvent(QWheelEvent* event) {
    byUser([&] { QAbstractSlider::wheelEvent(event); });
}

void SkinSlider::focusInEvent(QFocusEvent* event) {
    m_focusMark.focusGained(event->reason());
    QAbstractSlider::focusInEvent(event);
}

} // namespace oblen

#include "moc_SkinSlider.cpp"
