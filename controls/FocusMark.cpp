#include "FocusMark.h"

#include "SkinTheme.h"

#include <QWidget>
#include <algorithm>

namespace oblen {

void FocusMark::focusGained(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::MouseFocusReason:
        m_fromKeyboard = false;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break; // the focus comes back to where it was, with the mark it had
    default:
        m_fromKeyboard = true;
        break;
    }
}

bool FocusMark::shownOn(const QWidget& control) const {
    return m_fromKeyboard && control.hasFocus();
}

// Brackets at the four corners, like a viewfinder's: unlike a frame they cannot be taken for
// the lit edge of a plate under the pointer. A dark line inside each keeps them visible on
// accent-coloured plates.
void FocusMark::paint(QPainter& painter, const QRect& area) {
    const int arm = std::clamp(std::min(area.width(), area.height()) / 3, 3, 8);
    const auto corners = [&](int thickness, QColor colour) {
        const int left = area.left(), top = area.top();
        const int right = area.right() + 1, bottom = area.bottom() + 1;
        painter.fillRect(left, top, arm, thickness, colour);
        painter.fillRect(left, top, thickness, arm, colour);
        painter.fillRect(right - arm, top, arm, thickness, colour);
        painter.fillRect(right - thickness, top, thickness, arm, colour);
        painter.fillRect(left, bottom - thickness, arm, thickness, colour);
        painter.fillRect(left, bottom - arm, thickness, arm, colour);
        painter.fillRect(right - arm, bottom - thickness, arm, thickness, colour);
        painter.fillRect(right - thickness, bottom - arm, thickness, arm, colour);
    };
    corners(3, skin::kSurface);
    corners(2, skin::kAccent);
}

} // namespace oblen
