#include "controls/SkinSliderThumb.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace oblen {

SkinSliderThumb::SkinSliderThumb(Qt::Orientation orientation, const QImage& picture,
                                 const QImage& disabledPicture, QWidget* slider)
    : QWidget(slider), m_orientation(orientation), m_picture(picture),
      m_disabledPicture(disabledPicture) {
    resize(m_picture.isNull() ? QSize(1, 1) : m_picture.size());
}

int SkinSliderThumb::length() const {
    return m_orientation == Qt::Horizontal ? width() : height();
}

int SkinSliderThumb::along(const QPoint& point) const {
    return m_orientation == Qt::Horizontal ? point.x() : point.y();
}

int SkinSliderThumb::edge() const {
    return along(pos());
}

void SkinSliderThumb::moveEdge(int position) {
    move(m_orientation == Qt::Horizontal ? QPoint(position, 0) : QPoint(0, position));
    update();
}

void SkinSliderThumb::setTrack(int trackMin, int trackMax) {
    m_trackMin = trackMin;
    m_trackMax = trackMax;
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
        emit pressed();
    }
}

void SkinSliderThumb::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        return;
    }
    const int wanted = edge() + along(event->position().toPoint()) - m_grab;
    moveEdge(std::clamp(wanted, m_trackMin, std::max(m_trackMin, m_trackMax - length())));
    emit dragged(edge());
}

void SkinSliderThumb::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton) {
        return;
    }
    m_dragging = false;
    emit released(edge());
}

} // namespace oblen

#include "moc_SkinSliderThumb.cpp"
