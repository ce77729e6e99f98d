#pragma once

#include <QImage>

namespace oblen::skin::ControlArt {

enum class Chevron { None, Up, Down, Right };

// Menu entries: plain or with a sub-menu arrow, at rest or under the pointer.
QImage menuItem(QSize size, bool hover, bool submenu);
// The inset field that shows a captured key or holds a typed name.
QImage keyField(QSize size);
// The round row badges of the button page; the caption (a digit) is drawn by the button.
QImage badge(QSize size, Chevron chevron);
// Slider thumbs and tracks. Tracks are opaque over the content panel they sit on.
QImage thumb(QSize size, bool horizontalTrack);
QImage horizontalTrack(QSize size, bool rising);
QImage verticalTrack(QSize size, bool wide, bool lighter);
// The press and release marks of the macro step list.
QImage stepMark(QSize size, bool press);
// The progress bar of a full write: empty, filled, and its outline (white outside).
QImage progressBarEmpty(QSize size);
QImage progressBarFilled(QSize size);
QImage progressBarMask(QSize size);
// The suite's icon, for both programs' windows and the tray.
QImage applicationIcon(int size);

} // namespace oblen::skin::ControlArt
