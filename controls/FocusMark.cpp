#include "controls/FocusMark.h"

#include "skin/SkinTheme.h"

#include <QWidget>

namespace oblen {
namespace {

constexpr int kFullFrameHeight = 16;

} // namespace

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

// A white frame round the whole control with a dark line inside it: white is used by no
// plate's edge (those under the pointer and the checked tabs are edged in the accent colour,
// on which an accent mark vanished), and the dark line keeps it visible on light plates.
void FocusMark::paint(QPainter& painter, const QRect& area) {
    const auto frame = [&](int inset, int thickness, QColor colour) {
        const QRect r = area.adjusted(inset, inset, -inset, -inset);
        painter.fillRect(r.left(), r.top(), r.width(), thickness, colour);
        painter.fillRect(r.left(), r.bottom() + 1 - thickness, r.width(), thickness, colour);
        painter.fillRect(r.left(), r.top(), thickness, r.height(), colour);
        painter.fillRect(r.right() + 1 - thickness, r.top(), thickness, r.height(), colour);
    };
    // A control as low as a line of small text keeps room for its text with a thin frame.
    if (area.height() < kFullFrameHeight) {
        frame(0, 1, kMarkInk);
        return;
    }
    frame(0, 2, kMarkInk);
    frame(2, 1, skin::kSurface);
}

} // namespace oblen
