#include "SkinPainter.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace oblen::SkinPainter {
namespace {

QPainterPath pill(QRectF rect) {
    QPainterPath path;
    const qreal radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QImage blank(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

bool save(const QImage& image, const QString& path, const char* format, QString& error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format, 95)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

QImage progressBarEmpty(QSize size) {
    QImage image = blank(size, kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(image.rect()).adjusted(3, 3, -3, -3);
    painter.fillPath(pill(track), kPanel);
    painter.setPen(QPen(kEdge, 1.5));
    painter.drawPath(pill(track));
    return image;
}

QImage progressBarFilled(QSize size) {
    QImage image = progressBarEmpty(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = QRectF(image.rect()).adjusted(5, 5, -5, -5);
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    gradient.setColorAt(0, kAccent.lighter(130));
    gradient.setColorAt(1, kAccent.darker(130));
    painter.fillPath(pill(bar), gradient);
    return image;
}

QImage progressBarMask(QSize size) {
    QImage image = blank(size, Qt::white);
    QPainter painter(&image);
    // Hard edges: the outline is a set of whole pixels, white ones outside.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(pill(QRectF(image.rect())), Qt::black);
    return image;
}

QImage applicationIcon(int size) {
    QImage image = blank(QSize(size, size), Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QRectF body(s * 0.2, s * 0.06, s * 0.6, s * 0.88);
    painter.setBrush(kBackground);
    painter.setPen(QPen(kAccent, s / 16));
    painter.drawRoundedRect(body, s * 0.3, s * 0.3);
    painter.drawLine(QPointF(s / 2, s * 0.08), QPointF(s / 2, s * 0.36));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawRoundedRect(QRectF(s * 0.455, s * 0.16, s * 0.09, s * 0.14), s * 0.04, s * 0.04);
    return image;
}

bool writeSkin(const QString& root, QString& error) {
    const QString base = root + "/images/0409/";
    const QSize bar(474, 42);
    return save(progressBarEmpty(bar).convertToFormat(QImage::Format_RGB32), base + "controls/updatebar_n.jpg", "JPG", error) &&
           save(progressBarFilled(bar).convertToFormat(QImage::Format_RGB32), base + "controls/updatebar_o.jpg", "JPG", error) &&
           save(progressBarMask(bar).convertToFormat(QImage::Format_RGB32), base + "controls/updatebar_Mask.BMP", "BMP", error) &&
           save(applicationIcon(64), base + "tunelink.png", "PNG", error);
}

} // namespace oblen::SkinPainter
