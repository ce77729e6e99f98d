#pragma once

#include <QImage>
#include <QRegion>
#include <QString>

namespace oblen {

// A skinned window's outline from a bitmap: every pixel that is not pure white (red, green
// and blue all 255) belongs to the window, row by row.
QRegion regionFromImage(const QImage& image);

// A picture file decoded whole; a null image when it is missing or cannot be decoded.
QImage loadPicture(const QString& path);

} // namespace oblen
