#pragma once

#include <QImage>
#include <QWidget>

namespace oblen {

// The thumb of a picture slider, dragged along its bar's track. Horizontal thumbs move their
// left edge, vertical ones their top edge; the value grows to the right and downwards.
class SkinSliderThumb : public QWidget {
    Q_OBJECT

  public:
    SkinSliderThumb(Qt::Orientation orientation, const QString& picture, const QString& disabledPicture,
                   QWidget* bar);

    void setRange(int min, int max);
    void setTrack(int trackMin, int trackMax);
    // Shows a stored value (outside the range: the minimum) without notifying anyone.
    void setValue(int value);
    int value() const { return m_value; }
    // The thumb's length along the track.
    int length() const;

  signals:
    // The user released the thumb at a new place.
    void released(int value);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int along(const QPoint& point) const;
    int edge() const;
    void moveEdge(int position);

    Qt::Orientation m_orientation;
    QImage m_picture;
    QImage m_disabledPicture;
    int m_min = 0;
    int m_max = 10;
    int m_trackMin = 0;
    int m_trackMax = 0;
    int m_value = 0;
    bool m_dragging = false;
    int m_grab = 0;
};

} // namespace oblen
