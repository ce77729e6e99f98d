#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace oblen {

// The suite's look: a dark gaming theme with one accent colour. Every picture the programs
// load is drawn here, so that one change of colour or radius reaches all of them.
namespace SkinPainter {

inline const QColor kBackground{0x16, 0x18, 0x1D};
inline const QColor kPanel{0x22, 0x25, 0x2C};
inline const QColor kEdge{0x3A, 0x3F, 0x4A};
inline const QColor kAccent{0x00, 0xC8, 0xFF};

// The progress bar of a full write: empty, filled, and its outline (white outside).
QImage progressBarEmpty(QSize size);
QImage progressBarFilled(QSize size);
QImage progressBarMask(QSize size);
// The programs' icon, for windows and the tray.
QImage applicationIcon(int size);

// Writes every picture under root ("images/0409/..."); false when one cannot be written.
bool writeSkin(const QString& root, QString& error);

} // namespace SkinPainter
} // namespace oblen
