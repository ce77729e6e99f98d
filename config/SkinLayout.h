#pragma once

#include <QRect>

namespace oblen {

// A rectangle as the layouts give it: left, top, right, bottom, right and bottom exclusive.
constexpr QRect edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// A button's pictures, relative to the skin folder, in the order normal, hover, pressed (and
// checked), disabled.
struct Pictures {
    const char* normal;
    const char* hover;
    const char* pressed;
    const char* disabled;
};

// A picture a window paints over its background.
struct Decal {
    const char* picture;
    QRect rect;
};

} // namespace oblen
