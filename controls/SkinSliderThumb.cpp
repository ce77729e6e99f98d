#include "SkinSliderThumb.h"

#include "SliderMath.h"
#include "WindowShape.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace oblen {

SkinSliderThumb::SkinSliderThumb(Qt::Orientation orientation, const QString& picture,
                               const QString& disabledPicture, QWidget* bar)
    : QWidget(bar), m_orientation(orientation), m_picture(loadPicture(picture)),
      m_disabledPicture(disabledPicture.isEmpty() ? QImage() : loadPicture(disabledPicture)) {
    resize(m_picture.isNull() ? QSize(1, 1) : m_picture.size());
}

int SkinSliderThumb::length() const { return m_orientation == Qt::Horizontal ? width() : height(); }

int SkinSliderThumb::along(const QPoint& point) const { return m_orientation == Qt::Horizontal ? point.x() : point.y(); }

int SkinSliderThumb::edge() const { return along(pos()); }

void SkinSliderThumb::moveEdge(int position) {
    move(m_orientation == Qt::Horizontal ? QPoint(position, 0) : QPoint(0, position));
}

void SkinSliderThumb::setRange(int min, int max) {
    m_min = min;
    m_max = max;
}

void SkinSliderThumb::setTrack(int trackMin, int trackMax) {
    m_trackMin = trackMin;
    m_trackMax = trackMax;
}

void SkinSliderThumb::setValue(int value) {
    m_value = SliderMath::acceptedValue(value, m_min, m_max);
    moveEdge(SliderMath::thumbPosition(m_value, m_min, m_max, m_trackMin, m_trackMax, length()));
    update();
}

void SkinSliderThumb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool disabledLook = !isEnabled() && !m_disabledPicture.isNull();
    painter.drawImage(rect(), disabledLook ? m_disabledPicture : m_picture);
}

void SkinSliderThumb::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_grab = along(event->position().toPoint());
    }
}

void SkinSliderThumb::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        return;
    }
    const int wanted = edge() + along(event->position().toPoint()) - m_grab;
    moveEdge(std::clamp(wanted, m_trackMin, std::max(m_trackMin, m_trackMax - length())));
    update();
}

void SkinSliderThumb::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton) {
        return;
    }
    m_dragging = false;
    const int span = m_trackMax - m_trackMin - length();
    const int step = m_max > m_min ? (m_trackMax - m_trackMin) / (m_max - m_min) : 0;
    m_value = SliderMath::valueAt(edge(), m_trackMin, span, step, m_min, m_max);
    emit released(m_value);
}

} // namespace oblen
