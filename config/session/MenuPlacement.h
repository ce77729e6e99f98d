#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace oblen {

// Where a button's menu of entryCount entries, each entrySize, opens: at anchor (the button's
// bottom-left corner), moved left by two entry widths when an entry would pass the screen's
// right edge there, and up by all entries but one when they would pass its bottom edge. screen
// is the screen's area for windows, in the same coordinates as anchor.
QPoint placeMenu(QPoint anchor, QSize entrySize, int entryCount, const QRect& screen);

} // namespace oblen
