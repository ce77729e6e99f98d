#pragma once

#include <QImage>
#include <QWidget>

namespace oblen {

// The thumb of a picture slider, dragged along its slider's track. Horizontal thumbs move
// their left edge, vertical ones their top edge, within trackMin ... trackMax - length.
class SkinSliderThumb : public QWidget {
    Q_OBJECT

  public:
    SkinSliderThumb(Qt::Orientation orientation, const QImage& picture,
                    const QImage& disabledPicture, QWidget* slider);

    void setTrack(int trackMin, int trackMax);
    int trackMin() const { return m_trackMin; }
    int trackMax() const { return m_trackMax; }
    // The thumb's leading edge along the track.
    int edge() const;
    void moveEdge(int position);
    // The thumb's length along the track.
    int length() const;

  signals:
    void pressed();
    // Where the leading edge is while the user drags it, and where the user let it go.
    void dragged(int edge);
    void released(int edge);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int along(const QPoint& point) const;

    Qt::Orientation m_orientation;
    QImage m_picture;
    QImage m_disabledPicture;
    int m_trackMin = 0;
    int m_trackMax = 0;
    bool m_dragging = false;
    int m_grab = 0;
};

} // namespace oblen
