#include "agent/ProgressMarker.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace oblen {

ProgressMarker::ProgressMarker(QWidget* owner) : QProgressBar(owner) {
    setRange(0, 10);
    setValue(0);
}

// A progress bar forgets its value on a new range; the marker keeps it where it still fits.
void ProgressMarker::setRange(int minimum, int maximum) {
    const int kept = value();
    QProgressBar::setRange(minimum, maximum);
    if (kept >= minimum && kept <= maximum) {
        setValue(kept);
    }
}

void ProgressMarker::setPosition(int position) {
    setValue(position >= minimum() && position <= maximum() ? position : minimum());
    repaint();
}

void ProgressMarker::setPictures(const QImage& unfilled, const QImage& filled) {
    m_unfilled = unfilled;
    m_filled = filled;
    resize(filled.size());
}

int ProgressMarker::fillWidth() const {
    if (maximum() == minimum() || value() < minimum()) {
        return 0;
    }
    return width() * (value() - minimum()) / (maximum() - minimum());
}

void ProgressMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A see-through shaped window shows whatever its children paint outside its outline.
    const QWidget* window = this->window();
    if (window->testAttribute(Qt::WA_TranslucentBackground) && !window->mask().isEmpty()) {
        painter.setClipRegion(window->mask().translated(-mapTo(window, QPoint(0, 0))));
    }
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
    const int position = minimum() + (maximum() - minimum()) * (x - left) / (right - left);
    setValue(std::clamp(position, minimum(), maximum()));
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

#include "moc_ProgressMarker.cpp"
