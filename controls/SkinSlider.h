#pragma once

#include "SkinSliderThumb.h"

#include <QImage>
#include <QWidget>

namespace oblen {

// The bar of a picture slider: its track picture, the thumb inside it, and the value the
// user sets by dragging the thumb or clicking the track.
class SkinSlider : public QWidget {
    Q_OBJECT

  public:
    SkinSlider(Qt::Orientation orientation, int identifier, const QString& thumbPicture,
                 const QString& disabledThumbPicture, QWidget* owner);

    // The track picture belongs to the owner and must outlive the bar.
    void setBarImage(const QImage* image);
    void setRange(int min, int max);
    void setValue(int value);
    int value() const { return m_thumb->value(); }
    int identifier() const { return m_identifier; }
    SkinSliderThumb* thumb() const { return m_thumb; }

  signals:
    // The user set a value (the message 5395 of the skinned pages).
    void valueChanged(int value, int identifier);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void clickAt(const QPoint& point);
    int length() const;

    Qt::Orientation m_orientation;
    int m_identifier;
    const QImage* m_barImage = nullptr;
    SkinSliderThumb* m_thumb;
    int m_min = 0;
    int m_max = 10;
};

} // namespace oblen
