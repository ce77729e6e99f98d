#include "skin/ButtonArt.h"

#include "skin/SkinTheme.h"

namespace oblen::skin::ButtonArt {
namespace {

struct PlateLook {
    QColor top;
    QColor bottom;
    QColor edge;
    qreal edgeWidth = 1;
    QColor surface = kSurface; // what shows beyond the cut corners
    qreal cut = 0;
};

// A plate filling the whole picture: opaque, with a bevel line under its top edge.
QImage plate(QSize size, const PlateLook& look) {
    QImage image = canvas(size, look.surface);
    QPainter painter(&image);
    smooth(painter);
    const qreal half = look.edgeWidth / 2;
    const QRectF body = QRectF(image.rect()).adjusted(half, half, -half, -half);
    const QPainterPath shape = chamfered(body, look.cut);
    painter.fillPath(shape, vertical(body, look.top, look.bottom));
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.drawLine(QPointF(body.left() + look.cut + 1, body.top() + look.edgeWidth),
                     QPointF(body.right() - 1, body.top() + look.edgeWidth));
    painter.setPen(QPen(look.edge, look.edgeWidth));
    painter.drawPath(shape);
    return image;
}

// A dark plate that is switched on (a checked tab, a stage that is on): a deep accent fill
// and a lit strip near its lower edge.
QImage litPlate(QSize size, PlateLook look, int inset, int fromBottom) {
    look.top = QColor(0x0F, 0x3A, 0x48);
    look.bottom = QColor(0x0A, 0x26, 0x30);
    QImage image = plate(size, look);
    QPainter painter(&image);
    painter.fillRect(QRect(inset, size.height() - fromBottom, size.width() - 2 * inset, 2),
                     kAccent);
    return image;
}

PlateLook darkLook(Face face) {
    switch (face) {
    case Face::Hover:
        return {QColor(0x33, 0x3A, 0x47), QColor(0x25, 0x2B, 0x34), kAccent};
    case Face::Pressed:
        return {QColor(0x00, 0x6A, 0x88), QColor(0x00, 0x45, 0x5A), kAccent};
    case Face::Disabled: // flat, sunk into the chrome, with a faint edge
        return {QColor(0x1A, 0x1D, 0x23), QColor(0x1A, 0x1D, 0x23), QColor(0x2E, 0x33, 0x3C)};
    default:
        return {QColor(0x2C, 0x31, 0x3B), QColor(0x1E, 0x22, 0x29), kEdge};
    }
}

PlateLook lightLook(Face face) {
    switch (face) {
    case Face::Hover:
        return {Qt::white, QColor(0xDC, 0xE3, 0xEA), kAccent, 1.5};
    case Face::Pressed:
        return {QColor(0x5C, 0xDE, 0xFF), QColor(0x00, 0xB0, 0xE2), QColor(0x00, 0x84, 0xAC)};
    case Face::Disabled:
        return {QColor(0x9C, 0xA3, 0xAD), QColor(0x88, 0x8F, 0x99), QColor(0x66, 0x6D, 0x78)};
    default:
        return {kLightPlate, QColor(0xCF, 0xD5, 0xDD), QColor(0x7D, 0x87, 0x96)};
    }
}

// A glyph button of the title bar: the glyph on a small round plate when active.
QImage titleGlyph(QSize size, Face face, void (*drawGlyph)(QPainter&, const QRectF&)) {
    QImage image = canvas(size, kSurface);
    QPainter painter(&image);
    smooth(painter);
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor ink(0x9A, 0xA3, 0xB0);
    if (face == Face::Hover) {
        painter.setBrush(kRaised);
        painter.setPen(QPen(kAccent, 1));
        painter.drawRoundedRect(box, 3, 3);
        ink = Qt::white;
    } else if (face == Face::Pressed) {
        painter.setBrush(kAccentDeep);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(box, 3, 3);
        ink = kAccent;
    }
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    drawGlyph(painter, box.adjusted(3.5, 3, -3.5, -3));
    return image;
}

// The round transport buttons of the recorder: a ring, and inside it the symbol.
enum class Light { Off, Lit, Disabled };
QImage transport(QSize size, Light light, bool square) {
    const bool lit = light == Light::Lit;
    QImage image = canvas(size, kSurface);
    QPainter painter(&image);
    smooth(painter);
    const qreal d = size.height() - 2;
    const QRectF ring((size.width() - d) / 2, 1, d, d);
    if (light == Light::Disabled) { // no raised ring: flat on the chrome, a faint outline
        painter.setBrush(kSurface);
        painter.setPen(QPen(QColor(0x2E, 0x33, 0x3C), 1.2, Qt::DotLine));
    } else {
        painter.setBrush(vertical(ring, QColor(0x2C, 0x31, 0x3B), QColor(0x1A, 0x1D, 0x23)));
        painter.setPen(QPen(lit ? kAccent : kEdge, 1.2));
    }
    painter.drawEllipse(ring);
    const QColor symbol = lit                        ? kAccent
                          : light == Light::Disabled ? QColor(0x3E, 0x44, 0x4E)
                                                     : QColor(0xA8, 0xB0, 0xBC);
    painter.setPen(Qt::NoPen);
    if (lit) {
        QRadialGradient glow(ring.center(), d / 2);
        glow.setColorAt(0, QColor(0, 200, 255, 90));
        glow.setColorAt(1, QColor(0, 200, 255, 0));
        painter.setBrush(glow);
        painter.drawEllipse(ring);
    }
    painter.setBrush(symbol);
    const qreal s = d * 0.38;
    const QRectF inner(ring.center().x() - s / 2, ring.center().y() - s / 2, s, s);
    if (square) {
        painter.drawRoundedRect(inner, 1.5, 1.5);
    } else {
        painter.drawEllipse(inner);
    }
    return image;
}

} // namespace

QImage command(QSize size, Face face) {
    PlateLook look = darkLook(face);
    look.cut = 5;
    return plate(size, look);
}

QImage tab(QSize size, Face face) {
    PlateLook look = darkLook(face);
    look.cut = 6;
    return face == Face::Pressed ? litPlate(size, look, 7, 3) : plate(size, look);
}

QImage profile(QSize size, Face face) {
    PlateLook look = lightLook(face);
    if (face == Face::Normal || face == Face::Disabled) {
        look.top = QColor(0xB9, 0xC1, 0xCC);
        look.bottom = QColor(0xA2, 0xAB, 0xB7);
        look.edge = QColor(0x6E, 0x78, 0x86);
    }
    look.cut = 4;
    return plate(size, look);
}

QImage assignment(QSize size, Face face) {
    return plate(size, lightLook(face));
}

QImage lightingMode(QSize size, Face face, bool bottomRow) {
    PlateLook look = lightLook(face);
    look.surface = bottomRow ? kContent : kTray;
    look.cut = 6;
    return plate(size, look);
}

QImage dpiStage(QSize size, Face face) {
    PlateLook look = darkLook(face);
    look.surface = kContent;
    look.cut = 5;
    if (face != Face::Pressed) {
        return plate(size, look);
    }
    look.edgeWidth = 2;
    return litPlate(size, look, 10, 5);
}

QImage checkbox(QSize size, bool checked) {
    QImage image = canvas(size, Qt::transparent);
    QPainter painter(&image);
    smooth(painter);
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (checked) {
        painter.setBrush(vertical(box, QColor(0x5C, 0xDE, 0xFF), QColor(0x00, 0xB0, 0xE2)));
        painter.setPen(QPen(QColor(0x00, 0x84, 0xAC), 1));
    } else {
        painter.setBrush(vertical(box, QColor(0x12, 0x14, 0x19), QColor(0x22, 0x26, 0x2E)));
        painter.setPen(QPen(QColor(0x8C, 0x96, 0xA4), 1));
    }
    painter.drawRoundedRect(box, 2, 2);
    if (checked) {
        const qreal w = box.width();
        const qreal h = box.height();
        QPainterPath tick;
        tick.moveTo(box.left() + w * 0.22, box.top() + h * 0.52);
        tick.lineTo(box.left() + w * 0.42, box.top() + h * 0.72);
        tick.lineTo(box.left() + w * 0.78, box.top() + h * 0.3);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kInk, qMax(1.5, w / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    }
    return image;
}

QImage minimise(QSize size, Face face) {
    return titleGlyph(size, face, [](QPainter& painter, const QRectF& r) {
        painter.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
    });
}

QImage close(QSize size, Face face) {
    return titleGlyph(size, face, [](QPainter& painter, const QRectF& r) {
        painter.drawLine(r.topLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomLeft());
    });
}

QImage record(QSize size, bool lit) {
    return transport(size, lit ? Light::Lit : Light::Off, false);
}

QImage stop(QSize size, bool lit) {
    return transport(size, lit ? Light::Lit : Light::Off, true);
}

QImage disabledRecord(QSize size) {
    return transport(size, Light::Disabled, false);
}

QImage disabledStop(QSize size) {
    return transport(size, Light::Disabled, true);
}

QImage disabledCheckbox(QSize size) {
    QImage image = canvas(size, Qt::transparent);
    QPainter painter(&image);
    smooth(painter);
    painter.setBrush(QColor(0x3A, 0x3F, 0x48));
    painter.setPen(QPen(QColor(0x5A, 0x60, 0x6A), 1, Qt::DotLine));
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    return image;
}

} // namespace oblen::skin::ButtonArt
