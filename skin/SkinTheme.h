#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace oblen::skin {

// One look for every picture: dark surfaces, a silver content panel (its labels are black),
// and a single cyan accent. Pictures are opaque wherever the button under them is filled
// with black first, so their corners carry the colour of the surface they sit on.
inline const QColor kSurface{0x17, 0x19, 0x1F};    // window chrome and dialog bodies
inline const QColor kRaised{0x24, 0x28, 0x30};     // dark plates
inline const QColor kEdge{0x44, 0x4B, 0x58};       // dark plate edges
inline const QColor kAccent{0x00, 0xC8, 0xFF};     // the one accent colour
inline const QColor kAccentDeep{0x00, 0x5F, 0x7A}; // pressed and checked dark plates
inline const QColor kContent{0xC4, 0xCB, 0xD5};    // the page panel behind black labels
inline const QColor kContentEdge{0x8C, 0x96, 0xA4};
inline const QColor kLightPlate{0xE8, 0xEC, 0xF1}; // plates that carry black captions
inline const QColor kTray{0x27, 0x27, 0x27};       // what the lighting buttons fill under them
inline const QColor kStage{0x11, 0x13, 0x18};      // the lighting page's picture
inline const QColor kInk{0x0E, 0x10, 0x14};        // glyphs on light plates

// A picture of the given size filled with one colour (transparent for Qt::transparent).
QImage canvas(QSize size, QColor fill);
// A painter with smooth edges on the picture.
void smooth(QPainter& painter);
// A rectangle with its top-left and bottom-right corners cut off: the suite's shape.
QPainterPath chamfered(const QRectF& rect, qreal cut);
// A vertical gradient between two colours over the rectangle.
QLinearGradient vertical(const QRectF& rect, QColor top, QColor bottom);
// A bold font of the given pixel height (the skin draws only a logo and digits).
QFont skinFont(int pixelHeight, int weight = QFont::Bold);

} // namespace oblen::skin
