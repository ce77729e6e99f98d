#include "ProgressMarker.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace oblen {

ProgressMarker::ProgressMarker(QWidget* owner) : QWidget(owner) {}

void ProgressMarker::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
}

void ProgressMarker::setPosition(int position) {
    m_position = position >= m_minimum && position <= m_maximum ? position : m_minimum;
    repaint();
}

void ProgressMarker::setPictures(const QImage& unfilled, const QImage& filled) {
    m_unfilled = unfilled;
    m_filled = filled;
    resize(filled.size());
}

int ProgressMarker::fillWidth() const {
    if (m_maximum == m_minimum) {
        return 0;
    }
    return width() * (m_position - m_minimum) / (m_maximum - m_minimum);
}

void ProgressMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_unfilled);
    const int fill = fillWidth();
    if (fill > 0) {
        painter.drawImage(QPoint(0, 0), m_filled, QRect(0, 0, fill, m_filled.height()));
    }
}

void ProgressMarker::dragTo(int x) {
    const int left = 0;
    const int right = width();
    if (right <= left) {
        return;
    }
    x = std::max(x, left);
    const int position = m_minimum + (m_maximum - m_minimum) * (x - left) / (right - left);
    m_position = std::clamp(position, m_minimum, m_maximum);
    update();
}

void ProgressMarker::mousePressEvent(QMouseEvent* event) {
    if (m_dragAllowed && event->button() == Qt::LeftButton) {
        m_dragging = true;
        grabMouse();
    }
}

void ProgressMarker::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        dragTo(event->position().toPoint().x());
    }
}

void ProgressMarker::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragging) {
        dragTo(event->position().toPoint().x());
        m_dragging = false;
        releaseMouse();
    }
}

void ProgressMarker::focusOutEvent(QFocusEvent*) {
    m_dragging = false;
    update();
}

} // namespace oblen
