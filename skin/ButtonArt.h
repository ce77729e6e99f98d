#pragma once

#include <QImage>

namespace oblen::skin {

// The faces of buttons and check boxes, one per state, as the file names number them.
enum class Face { Normal, Pressed, Hover, Disabled };

namespace ButtonArt {

QImage command(QSize size, Face face);    // dark plate with a white caption
QImage tab(QSize size, Face face);        // page tabs above the content panel
QImage profile(QSize size, Face face);    // profile row on the window chrome
QImage assignment(QSize size, Face face); // light plate with a black caption
QImage lightingMode(QSize size, Face face, bool bottomRow);
QImage dpiStage(QSize size, Face face); // stage switch on the content panel
QImage checkbox(QSize size, bool checked);
QImage disabledCheckbox(QSize size); // an unchecked box that takes no clicks
QImage minimise(QSize size, Face face);
QImage close(QSize size, Face face);
QImage record(QSize size, bool lit);
QImage stop(QSize size, bool lit);
QImage disabledRecord(QSize size);
QImage disabledStop(QSize size);

} // namespace ButtonArt
} // namespace oblen::skin
