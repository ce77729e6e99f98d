#include "config/session/MenuPlacement.h"

namespace oblen {

QPoint placeMenu(QPoint anchor, QSize entrySize, int entryCount, const QRect& screen) {
    QPoint at = anchor;
    if (anchor.x() + entrySize.width() > screen.x() + screen.width()) {
        at.rx() -= 2 * entrySize.width();
    }
    const int raise = (entryCount - 1) * entrySize.height();
    if (anchor.y() + raise > screen.y() + screen.height()) {
        at.ry() -= raise;
    }
    return at;
}

} // namespace oblen
