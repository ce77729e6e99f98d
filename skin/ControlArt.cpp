#include "skin/ControlArt.h"

#include "skin/SkinTheme.h"

namespace oblen::skin::ControlArt {
namespace {

QPainterPath pill(QRectF rect) {
    QPainterPath path;
    const qreal radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void drawChevron(QPainter& painter, const QRectF& box, Chevron chevron, QColor ink, qreal width) {
    const qreal cx = box.center().x();
    const qreal cy = box.center().y();
    const qreal a = box.width() / 4;
    QPolygonF line;
    switch (chevron) {
    case Chevron::Up:
        line << QPointF(cx - a, cy + a / 2) << QPointF(cx, cy - a / 2)
             << QPointF(cx + a, cy + a / 2);
        break;
    case Chevron::Down:
        line << QPointF(cx - a, cy - a / 2) << QPointF(cx, cy + a / 2)
             << QPointF(cx + a, cy - a / 2);
        break;
    case Chevron::Right:
        line << QPointF(cx - a / 2, cy - a) << QPointF(cx + a / 2, cy)
             << QPointF(cx - a / 2, cy + a);
        break;
    case Chevron::None:
        return;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
}

} // namespace

QImage menuItem(QSize size, bool hover, bool submenu) {
    QImage image = canvas(size, QColor(0x1C, 0x1F, 0x26));
    QPainter painter(&image);
    const QRectF all(image.rect());
    if (hover) {
        QLinearGradient sweep(all.topLeft(), all.topRight());
        sweep.setColorAt(0, QColor(0x00, 0x5F, 0x7A));
        sweep.setColorAt(1, QColor(0x12, 0x2C, 0x36));
        painter.fillRect(all, sweep);
        painter.fillRect(QRect(0, 0, 3, size.height()), kAccent);
    }
    painter.fillRect(QRect(0, size.height() - 1, size.width(), 1), QColor(0x2C, 0x31, 0x3B));
    smooth(painter);
    if (submenu) {
        const qreal h = size.height();
        drawChevron(painter, QRectF(size.width() - h, 0, h, h).adjusted(4, 4, -4, -4),
                    Chevron::Right, hover ? kAccent : QColor(0x8C, 0x96, 0xA4), 1.6);
    }
    return image;
}

QImage keyField(QSize size) {
    QImage image = canvas(size, kSurface);
    QPainter painter(&image);
    smooth(painter);
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(vertical(box, QColor(0x0B, 0x0D, 0x11), QColor(0x15, 0x18, 0x1E)));
    painter.setPen(QPen(kAccent, 1));
    painter.drawRoundedRect(box, 3, 3);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1));
    painter.drawLine(QPointF(box.left() + 3, box.top() + 1.5),
                     QPointF(box.right() - 3, box.top() + 1.5));
    return image;
}

QImage badge(QSize size, Chevron chevron) {
    QImage image = canvas(size, kContent);
    QPainter painter(&image);
    smooth(painter);
    const qreal d = qMin(size.width(), size.height()) - 1;
    const QRectF disc((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    painter.setBrush(vertical(disc, QColor(0x6A, 0xE2, 0xFF), QColor(0x00, 0xAC, 0xDE)));
    painter.setPen(QPen(QColor(0x00, 0x7C, 0xA2), 1));
    painter.drawEllipse(disc);
    drawChevron(painter, disc, chevron, kInk, 1.8);
    return image;
}

QImage thumb(QSize size, bool horizontalTrack) {
    QImage image = canvas(size, Qt::transparent);
    QPainter painter(&image);
    smooth(painter);
    const QRectF body = QRectF(image.rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setBrush(vertical(body, QColor(0x33, 0x39, 0x44), QColor(0x16, 0x19, 0x1E)));
    painter.setPen(QPen(kAccent, 1.5));
    painter.drawRoundedRect(body, 3, 3);
    // A grip line across the direction of travel.
    painter.setPen(QPen(kAccent, 1));
    if (horizontalTrack) {
        painter.drawLine(QPointF(body.center().x(), body.top() + 4),
                         QPointF(body.center().x(), body.bottom() - 4));
    } else {
        painter.drawLine(QPointF(body.left() + 4, body.center().y()),
                         QPointF(body.right() - 4, body.center().y()));
    }
    return image;
}

QImage horizontalTrack(QSize size, bool rising) {
    QImage image = canvas(size, kContent);
    QPainter painter(&image);
    const int w = size.width();
    const int h = size.height();
    for (int i = 0; i <= 10; ++i) {
        const int x = 4 + (w - 9) * i / 10;
        const int tick = i % 5 == 0 ? 4 : 2;
        painter.fillRect(QRect(x, 0, 1, tick), kContentEdge);
        painter.fillRect(QRect(x, h - tick, 1, tick), kContentEdge);
    }
    smooth(painter);
    const QRectF groove(1.5, h / 2.0 - 3, w - 3, 6);
    painter.setBrush(QColor(0x1E, 0x22, 0x29));
    painter.setPen(QPen(QColor(0x5A, 0x62, 0x70), 1));
    painter.drawPath(pill(groove));
    QLinearGradient along(groove.topLeft(), groove.topRight());
    along.setColorAt(0, rising ? QColor(0x00, 0x3A, 0x4A) : kAccent);
    along.setColorAt(1, kAccent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(along);
    painter.drawPath(pill(groove.adjusted(2, 2, -2, -2)));
    return image;
}

QImage verticalTrack(QSize size, bool wide, bool lighter) {
    QImage image = canvas(size, kContent);
    QPainter painter(&image);
    smooth(painter);
    const qreal w = size.width();
    const qreal h = size.height();
    const QRectF column(0.5, 0.5, w - 1, h - 1);
    painter.setBrush(vertical(column, QColor(0x2A, 0x2F, 0x38), QColor(0x18, 0x1B, 0x21)));
    painter.setPen(QPen(kContentEdge, 1));
    painter.drawRoundedRect(column, 4, 4);
    for (int i = 1; i < 10; ++i) {
        const qreal y = h * i / 10.0;
        const qreal len = i % 5 == 0 ? 6 : 3;
        painter.setPen(QPen(QColor(0x6A, 0x73, 0x80), 1));
        painter.drawLine(QPointF(2, y), QPointF(2 + len, y));
        painter.drawLine(QPointF(w - 2 - len, y), QPointF(w - 2, y));
    }
    // The resolution rises towards the top: a lit column, brightest at the top.
    const qreal bar = wide ? 8 : 4;
    const QRectF lit((w - bar) / 2, 4, bar, h - 8);
    const QColor top = lighter ? QColor(0x9A, 0xEA, 0xFF) : kAccent;
    painter.setPen(Qt::NoPen);
    painter.setBrush(vertical(lit, top, QColor(0x00, 0x3A, 0x4A)));
    painter.drawRoundedRect(lit, bar / 2, bar / 2);
    return image;
}

QImage stepMark(QSize size, bool press) {
    QImage image = canvas(size, Qt::transparent);
    QPainter painter(&image);
    smooth(painter);
    const qreal w = size.width();
    const qreal h = size.height();
    QPolygonF arrow;
    if (press) {
        arrow << QPointF(0, h * 0.35) << QPointF(w, h * 0.35) << QPointF(w / 2, h);
        painter.fillRect(QRectF(w * 0.3, 0, w * 0.4, h * 0.4), kAccent);
    } else {
        arrow << QPointF(0, h * 0.65) << QPointF(w, h * 0.65) << QPointF(w / 2, 0);
        painter.fillRect(QRectF(w * 0.3, h * 0.6, w * 0.4, h * 0.4), QColor(0xA8, 0xB0, 0xBC));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(press ? kAccent : QColor(0xA8, 0xB0, 0xBC));
    painter.drawPolygon(arrow);
    return image;
}

QImage progressBarEmpty(QSize size) {
    QImage image = canvas(size, kSurface);
    QPainter painter(&image);
    smooth(painter);
    const QRectF track = QRectF(image.rect()).adjusted(3, 3, -3, -3);
    painter.fillPath(pill(track), kRaised);
    painter.setPen(QPen(kEdge, 1.5));
    painter.drawPath(pill(track));
    return image;
}

QImage progressBarFilled(QSize size) {
    QImage image = progressBarEmpty(size);
    QPainter painter(&image);
    smooth(painter);
    const QRectF bar = QRectF(image.rect()).adjusted(5, 5, -5, -5);
    painter.fillPath(pill(bar), vertical(bar, kAccent.lighter(130), kAccent.darker(130)));
    return image;
}

QImage progressBarMask(QSize size) {
    QImage image = canvas(size, Qt::white);
    QPainter painter(&image);
    // Hard edges: the outline is a set of whole pixels, white ones outside.
    painter.fillPath(pill(QRectF(image.rect())), Qt::black);
    return image;
}

QImage applicationIcon(int size) {
    QImage image = canvas(QSize(size, size), Qt::transparent);
    QPainter painter(&image);
    smooth(painter);
    const qreal s = size;
    const QRectF body(s * 0.2, s * 0.06, s * 0.6, s * 0.88);
    painter.setBrush(kSurface);
    painter.setPen(QPen(kAccent, s / 16));
    painter.drawRoundedRect(body, s * 0.3, s * 0.3);
    painter.drawLine(QPointF(s / 2, s * 0.08), QPointF(s / 2, s * 0.36));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawRoundedRect(QRectF(s * 0.455, s * 0.16, s * 0.09, s * 0.14), s * 0.04, s * 0.04);
    return image;
}

} // namespace oblen::skin::ControlArt
