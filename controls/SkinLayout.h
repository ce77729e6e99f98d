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

// The skinned check box: an unchecked and a checked box, drawn square at the control's left.
inline constexpr Pictures kCheckBoxPictures{"buttons/checkbox1-1.png", "buttons/checkbox1-1.png",
                                            "buttons/checkbox1-2.png", "buttons/checkbox1-3.png"};
inline constexpr int kCheckBoxFontHeight = 14;

// A slider's track picture and its thumb, normal and disabled, relative to the skin folder.
struct SliderPictures {
    const char* track;
    const char* thumb;
    const char* disabledThumb;
};

// A picture a window paints over its background.
struct Decal {
    const char* picture;
    QRect rect;
};

} // namespace oblen
