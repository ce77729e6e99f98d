#include "skin/BackgroundArt.h"

#include "skin/SkinTheme.h"

#include <QConicalGradient>
#include <QTransform>

namespace oblen::skin::BackgroundArt {
namespace {

constexpr qreal kWindowCut = 26;
const QRectF kContentPanel(50, 184, 700, 330);

QImage outline(QSize size, const QPainterPath& shape) {
    QImage image = canvas(size, Qt::white);
    QPainter painter(&image);
    // Hard edges: the outline is a set of whole pixels.
    painter.fillPath(shape, Qt::black);
    return image;
}

QPainterPath dialogShape(QSize size) {
    const QPainterPath art = chamfered(QRectF(QPointF(0, 0), QSizeF(kDialogArtSize)), 24);
    return QTransform::fromScale(qreal(size.width()) / kDialogArtSize.width(),
                                 qreal(size.height()) / kDialogArtSize.height())
        .map(art);
}

// Slanted stripes fading out to the left: the chrome's only ornament.
void stripes(QPainter& painter, QPointF origin, int count, qreal height) {
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QPolygonF band;
        const qreal x = origin.x() + i * 14;
        band << QPointF(x, origin.y() + height) << QPointF(x + height * 0.6, origin.y())
             << QPointF(x + height * 0.6 + 6, origin.y()) << QPointF(x + 6, origin.y() + height);
        QColor tint = kAccent;
        tint.setAlpha(20 + 90 * i / count);
        painter.setBrush(tint);
        painter.drawPolygon(band);
    }
    painter.restore();
}

QPainterPath mouseBody() {
    QPainterPath body;
    body.moveTo(92, 12);
    body.cubicTo(135, 12, 158, 40, 158, 95);
    body.cubicTo(158, 150, 150, 190, 148, 225);
    body.cubicTo(145, 258, 120, 270, 92, 270);
    body.cubicTo(64, 270, 39, 258, 36, 225);
    body.cubicTo(34, 190, 26, 150, 26, 95);
    body.cubicTo(26, 40, 49, 12, 92, 12);
    return body;
}

void marker(QPainter& painter, QPointF centre, int number) {
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(kAccent);
    painter.drawEllipse(centre, 7, 7);
    painter.setFont(skinFont(10));
    painter.drawText(QRectF(centre.x() - 7, centre.y() - 7, 14, 14), Qt::AlignCenter,
                     QString::number(number));
}

} // namespace

QImage mainWindow(QSize size) {
    // Opaque to the edge: the outline bitmap cuts the corners, and a half-transparent pixel
    // along the cut would show whatever lies under the window.
    QImage image = canvas(size, kSurface);
    QPainter painter(&image);
    smooth(painter);
    const QRectF all(image.rect());
    painter.setPen(QPen(QColor(0, 200, 255, 150), 1));
    painter.drawPath(chamfered(all.adjusted(4.5, 4.5, -4.5, -4.5), kWindowCut - 2));

    // The name plate of the header.
    painter.setPen(kAccent);
    painter.setFont(skinFont(40, QFont::Black));
    painter.drawText(QPointF(61, 116), QStringLiteral("OBLEN"));
    const int nameWidth = QFontMetrics(painter.font()).horizontalAdvance(QStringLiteral("OBLEN "));
    painter.setPen(Qt::white);
    painter.drawText(QPointF(61 + nameWidth, 116), QStringLiteral("KX7"));
    QFont tagline = skinFont(11, QFont::DemiBold);
    tagline.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    painter.setFont(tagline);
    painter.setPen(QColor(0x7D, 0x87, 0x96));
    painter.drawText(QPointF(64, 138), QStringLiteral("GAMING MOUSE"));
    stripes(painter, QPointF(520, 84), 12, 46);

    // The page panel: silver, so that the pages' black labels read well.
    const QPainterPath panel = chamfered(kContentPanel, 14);
    painter.fillPath(panel, kContent);
    painter.setPen(QPen(QColor(0xDA, 0xDF, 0xE6), 1));
    painter.drawPath(chamfered(kContentPanel.adjusted(3.5, 3.5, -3.5, -3.5), 12));
    painter.setPen(QPen(kContentEdge, 1));
    painter.drawPath(panel);
    painter.fillRect(
        QRectF(kContentPanel.left() + 14, kContentPanel.top() - 1, kContentPanel.width() - 14, 2),
        kAccent);

    // Separators of the profile row and the command row.
    painter.fillRect(QRectF(kContentPanel.left(), 553, kContentPanel.width(), 1), kEdge);
    return image;
}

QImage mainOutline(QSize size) {
    return outline(size, chamfered(QRectF(QPointF(0, 0), QSizeF(size)), kWindowCut));
}

QImage dialog(QSize size) {
    QImage image = canvas(size, kSurface);
    QPainter painter(&image);
    smooth(painter);
    const QRectF all(image.rect());
    painter.setPen(QPen(QColor(0, 200, 255, 160), 1.5));
    painter.drawPath(chamfered(all.adjusted(4.5, 4.5, -4.5, -4.5), 22));
    painter.setPen(QPen(kEdge, 1));
    painter.drawPath(chamfered(all.adjusted(8.5, 8.5, -8.5, -8.5), 20));
    painter.fillRect(QRectF(36, 14, 120, 3), kAccent);
    stripes(painter, QPointF(all.right() - 200, all.bottom() - 40), 8, 22);
    return image;
}

QImage dialogOutline(QSize size) {
    return outline(size, dialogShape(size));
}

QImage mouseLayout(QSize size) {
    QImage image = canvas(size, Qt::transparent);
    QPainter painter(&image);
    smooth(painter);
    painter.scale(size.width() / 201.0, size.height() / 280.0);
    const QPainterPath body = mouseBody();
    painter.fillPath(
        body, vertical(body.boundingRect(), QColor(0x30, 0x36, 0x41), QColor(0x12, 0x14, 0x19)));
    painter.setPen(QPen(kEdge, 1));
    QPainterPath split;
    split.moveTo(28, 104);
    split.cubicTo(60, 120, 124, 120, 156, 104);
    painter.drawPath(split);
    painter.drawLine(QPointF(92, 13), QPointF(92, 38));
    painter.drawLine(QPointF(92, 74), QPointF(92, 80));
    painter.setPen(QPen(kAccent, 1.6));
    painter.drawPath(body);

    // Wheel, the two stage buttons behind it, the two thumb buttons.
    painter.setBrush(QColor(0x0B, 0x0D, 0x11));
    painter.setPen(QPen(QColor(0x8C, 0x96, 0xA4), 1));
    painter.drawRoundedRect(QRectF(84, 38, 16, 36), 7, 7);
    painter.setPen(QPen(QColor(0x4A, 0x52, 0x60), 1));
    for (int y = 44; y <= 68; y += 4) {
        painter.drawLine(QPointF(87, y), QPointF(97, y));
    }
    painter.setBrush(QColor(0x1E, 0x22, 0x29));
    painter.setPen(QPen(QColor(0x8C, 0x96, 0xA4), 1));
    painter.drawRoundedRect(QRectF(85, 81, 14, 9), 3, 3);
    painter.drawRoundedRect(QRectF(85, 95, 14, 9), 3, 3);
    painter.setPen(QPen(kAccent, 1));
    painter.drawRoundedRect(QRectF(23, 112, 9, 26), 3, 3);
    painter.drawRoundedRect(QRectF(23, 142, 9, 26), 3, 3);
    // The lit emblem on the palm.
    painter.setPen(QPen(kAccent, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF() << QPointF(76, 200) << QPointF(92, 222) << QPointF(108, 200));

    marker(painter, QPointF(56, 62), 1);
    marker(painter, QPointF(128, 62), 2);
    marker(painter, QPointF(92, 56), 3);
    marker(painter, QPointF(44, 155), 4);
    marker(painter, QPointF(44, 125), 5);
    marker(painter, QPointF(113, 85), 6);
    marker(painter, QPointF(113, 101), 7);
    return image;
}

QImage lightingStage(QSize size) {
    QImage image = canvas(size, kContent);
    QPainter painter(&image);
    smooth(painter);
    const QRectF all = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(chamfered(all, 12), kStage);
    painter.setPen(QPen(QColor(0x2E, 0x34, 0x40), 1));
    painter.drawPath(chamfered(all, 12));
    // The mode buttons' row, in the colour they fill with. The colour buttons fill their own
    // places: a tray drawn here would stay empty in the modes that hide them.
    painter.fillRect(QRectF(0, 5, all.width() + 1, 34), kTray);
    painter.fillRect(QRectF(0, 39, all.width() + 1, 1), QColor(0, 200, 255, 110));
    painter.fillRect(QRectF(420, 56, 1, 210), QColor(0x2E, 0x34, 0x40));

    // A mouse in its own light, on the free side of the stage.
    painter.save();
    painter.translate(440, 58);
    painter.scale(0.74, 0.74);
    const QPainterPath body = mouseBody();
    QConicalGradient spectrum(body.boundingRect().center(), 90);
    const QColor hues[] = {QColor(255, 40, 80),  QColor(255, 200, 0), QColor(0, 230, 120), kAccent,
                           QColor(120, 80, 255), QColor(255, 40, 80)};
    for (int i = 0; i < 6; ++i) {
        spectrum.setColorAt(i / 5.0, hues[i]);
    }
    painter.setPen(QPen(QBrush(spectrum), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setOpacity(0.25);
    painter.drawPath(body);
    painter.setOpacity(1);
    painter.fillPath(
        body, vertical(body.boundingRect(), QColor(0x2A, 0x2F, 0x38), QColor(0x0E, 0x10, 0x14)));
    painter.setPen(QPen(QBrush(spectrum), 3));
    painter.drawPath(body);
    painter.restore();
    return image;
}

QImage warning(QSize size) {
    QImage image = canvas(size, Qt::transparent);
    QPainter painter(&image);
    smooth(painter);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath triangle;
    triangle.moveTo(w / 2, 6);
    triangle.lineTo(w - 6, h - 6);
    triangle.lineTo(6, h - 6);
    triangle.closeSubpath();
    QRadialGradient glow(QPointF(w / 2, h * 0.6), w / 2);
    glow.setColorAt(0, QColor(0, 200, 255, 70));
    glow.setColorAt(1, QColor(0, 200, 255, 0));
    painter.fillRect(image.rect(), glow);
    painter.setBrush(
        vertical(triangle.boundingRect(), QColor(0x2A, 0x2F, 0x38), QColor(0x12, 0x14, 0x19)));
    painter.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawRoundedRect(QRectF(w / 2 - 4, h * 0.34, 8, h * 0.3), 4, 4);
    painter.drawEllipse(QPointF(w / 2, h * 0.76), 4.5, 4.5);
    return image;
}

QImage colourSwatch(QSize size, QColor colour) {
    QImage image = canvas(size, Qt::transparent);
    QPainter painter(&image);
    smooth(painter);
    const QRectF ring = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0x5A, 0x62, 0x70), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, 5, 5);
    const QRectF chip = ring.adjusted(3, 3, -3, -3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(vertical(chip, colour.lighter(115), colour.darker(115)));
    painter.drawRoundedRect(chip, 3, 3);
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawRoundedRect(QRectF(chip.left() + 2, chip.top() + 1.5, chip.width() - 4, 3), 1.5,
                            1.5);
    return image;
}

QImage listPattern(QSize size) {
    QImage image = canvas(size, QColor(8, 9, 11));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(17, 19, 24), 1));
    for (int x = -size.height(); x < size.width(); x += 8) {
        painter.drawLine(QPoint(x, size.height()), QPoint(x + size.height(), 0));
    }
    return image;
}

} // namespace oblen::skin::BackgroundArt
