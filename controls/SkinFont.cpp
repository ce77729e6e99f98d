#include "controls/SkinFont.h"

#include <QFontMetricsF>
#include <cmath>

namespace oblen {

QFont skinFont(int lineHeight, int weight, bool italic, const QString& family) {
    QFont font(family);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    // Measure at a large size so that rounding of the font's own metrics does not matter.
    constexpr int kProbe = 1000;
    font.setPixelSize(kProbe);
    const qreal lineAtProbe = QFontMetricsF(font).ascent() + QFontMetricsF(font).descent();
    const int pixels = lineAtProbe > 0
                           ? static_cast<int>(std::lround(lineHeight * kProbe / lineAtProbe))
                           : lineHeight;
    font.setPixelSize(std::max(1, pixels));
    return font;
}

} // namespace oblen
