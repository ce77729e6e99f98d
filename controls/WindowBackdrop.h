#pragma once

#include <QImage>
#include <QRegion>
#include <QString>

namespace oblen {

// A skinned window's background picture and the outline that shapes it, the largest pictures
// a window decodes. Decoding needs no widgets, so a program may load them on another core
// while Qt starts.
struct WindowBackdrop {
    QImage background;
    QRegion outline; // empty: the window stays rectangular

    // From full paths; what is missing or cannot be decoded stays null or empty.
    static WindowBackdrop load(const QString& background, const QString& outline);
};

} // namespace oblen
