#pragma once

#include <QImage>
#include <QProgressBar>

namespace oblen {

// A horizontal progress marker drawn from two pictures: the unfilled bar, and as much of the
// filled bar as the position reaches. It can be dragged when that is allowed. Being a progress
// bar, it tells a screen reader its value and range.
class ProgressMarker : public QProgressBar {
    Q_OBJECT

  public:
    explicit ProgressMarker(QWidget* owner);

    // Keeps the position (one outside the new range shows as empty).
    void setRange(int minimum, int maximum);
    // Positions outside the range show the minimum. Repaints at once, so the change shows
    // while the caller keeps the thread busy.
    void setPosition(int position);
    int position() const { return value(); }
    void setPictures(const QImage& unfilled, const QImage& filled);
    // The width of the filled part: width * (position - minimum) / (maximum - minimum).
    int fillWidth() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void dragTo(int ownerX);

    bool m_dragAllowed = true;
    bool m_dragging = false;
    QImage m_unfilled;
    QImage m_filled;
};

} // namespace oblen
