#pragma once

#include <QImage>
#include <QRegion>
#include <QString>

class QPainter;
class QWidget;

namespace oblen {

// A skinned window's outline from a bitmap: every pixel that is not pure white (red, green
// and blue all 255) belongs to the window, row by row.
QRegion regionFromImage(const QImage& image);

// A picture file decoded whole; a null image when it is missing or cannot be decoded.
QImage loadPicture(const QString& path);

// Gives a frameless window its outline; an empty outline leaves it rectangular. Where the
// display shows a window's whole rectangle in spite of its mask (Wayland), the window is also
// made see-through and must paint nothing outside the outline (beginShapedPaint).
void shapeWindow(QWidget& window, const QRegion& outline);

// The first step of a shaped window's paint event: on a see-through window, clears what lies
// outside the outline and keeps the rest of the painting inside it.
void beginShapedPaint(QPainter& painter, const QWidget& window);

} // namespace oblen
