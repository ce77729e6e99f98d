#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>

namespace oblen::skin::BackgroundArt {

// The main window's picture and its outline (pure white outside the window).
QImage mainWindow(QSize size);
QImage mainOutline(QSize size);
// The dialogs' picture, drawn once at the macro editor's size and scaled by every dialog,
// and the outline of a dialog of the given size that matches it after scaling.
inline constexpr QSize kDialogArtSize{757, 582};
QImage dialog(QSize size);
QImage dialogOutline(QSize size);
// The mouse seen from above with its buttons numbered as the button rows are.
QImage mouseLayout(QSize size);
// The lighting page: a dark stage with a tray for the colour buttons.
QImage lightingStage(QSize size);
QImage warning(QSize size);
QImage colourSwatch(QSize size, QColor colour);
// The background pattern of the macro list.
QImage listPattern(QSize size);

} // namespace oblen::skin::BackgroundArt
