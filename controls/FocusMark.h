#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <Qt>

class QWidget;

namespace oblen {

// The mark a skinned control draws over its edge while it has the keyboard focus: a white
// frame with a dark line inside it, so that it shows on dark, light and accent-coloured plates.
// Like a focus ring of the web, it shows only when the keyboard brought the focus or has been used
// since; a click gives focus without a mark, so the pictures look as they always have to a user of
// the mouse.
class FocusMark {
  public:
    // Called from the control's focusInEvent.
    void focusGained(Qt::FocusReason reason);
    // Called from the control's keyPressEvent: the keyboard is in use.
    void keyUsed() { m_fromKeyboard = true; }
    bool shownOn(const QWidget& control) const;
    static constexpr QColor kMarkInk{255, 255, 255};
    // Draws the mark inside the area's edge.
    static void paint(QPainter& painter, const QRect& area);

  private:
    bool m_fromKeyboard = false;
};

} // namespace oblen
