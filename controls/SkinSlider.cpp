#include "SkinSlider.h"

#include "SliderMath.h"

#include <QMouseEvent>
#include <QPainter>

namespace oblen {

SkinSlider::SkinSlider(Qt::Orientation orientation, int identifier, const QString& thumbPicture,
                           const QString& disabledThumbPicture, QWidget* owner)
    : QWidget(owner), m_orientation(orientation), m_identifier(identifier),
      m_thumb(new SkinSliderThumb(orientation, thumbPicture, disabledThumbPicture, this)) {
    connect(m_thumb, &SkinSliderThumb::released, this, [this](int value) { emit valueChanged(value, m_identifier); });
    m_thumb->setRange(m_min, m_max);
    m_thumb->setValue(m_min);
}

int SkinSlider::length() const { return m_orientation == Qt::Horizontal ? width() : height(); }

void SkinSlider::setBarImage(const QImage* image) {
    m_barImage = image;
    update();
}

void SkinSlider::setRange(int min, int max) {
    m_min = min;
    m_max = max;
    m_thumb->setRange(min, max);
    setValue(m_thumb->value());
}

// The track is the bar's whole length, taken as it is now: a bar may be sized before it is
// first shown, when no resize event has come yet.
void SkinSlider::setValue(int value) {
    m_thumb->setTrack(0, length());
    m_thumb->setValue(value);
}

void SkinSlider::resizeEvent(QResizeEvent*) { setValue(m_thumb->value()); }

void SkinSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_barImage && !m_barImage->isNull()) {
        painter.drawImage(rect(), *m_barImage);
    }
}

// Both the press and the release set the value, so a click notifies twice, as it always has.
void SkinSlider::clickAt(const QPoint& point) {
    const int p = m_orientation == Qt::Horizontal ? point.x() : point.y();
    const int step = m_max > m_min ? length() / (m_max - m_min) : 0;
    setValue(SliderMath::valueAt(p, 0, length(), step, m_min, m_max));
    emit valueChanged(m_thumb->value(), m_identifier);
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

void SkinSlider::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        m_thumb->update();
    }
    QWidget::changeEvent(event);
}

} // namespace oblen
