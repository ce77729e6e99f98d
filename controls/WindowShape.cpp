#include "controls/WindowShape.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <vector>

namespace oblen {
namespace {

// Rectangles are united in batches, which keeps each union small for large masks.
constexpr std::size_t kBatch = 2000;

bool isWhite(QRgb pixel) {
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

} // namespace

QRegion regionFromImage(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QRegion result;
    std::vector<QRect> batch;
    batch.reserve(kBatch);
    const auto flush = [&] {
        QRegion part;
        part.setRects(batch.data(), static_cast<int>(batch.size()));
        result += part;
        batch.clear();
    };
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 0;
        while (x < pixels.width()) {
            while (x < pixels.width() && isWhite(row[x])) {
                ++x;
            }
            const int start = x;
            while (x < pixels.width() && !isWhite(row[x])) {
                ++x;
            }
            if (x > start) {
                batch.emplace_back(start, y, x - start, 1);
                if (batch.size() == kBatch) {
                    flush();
                }
            }
        }
    }
    flush();
    return result;
}

QImage loadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QImage::fromData(file.readAll());
}

void shapeWindow(QWidget& window, const QRegion& outline) {
    if (outline.isEmpty()) {
        return;
    }
    window.setMask(outline);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window.setAttribute(Qt::WA_TranslucentBackground);
    }
}

void beginShapedPaint(QPainter& painter, const QWidget& window) {
    if (!window.testAttribute(Qt::WA_TranslucentBackground) || window.mask().isEmpty()) {
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(window.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRegion(window.mask());
}

} // namespace oblen
