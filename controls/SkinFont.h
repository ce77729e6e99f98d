#pragma once

#include <QFont>
#include <QString>

namespace oblen {

// A skin font of the given height. The skins give heights as the whole line a font takes
// (ascent plus descent), not as its em size; a font made by em size comes out about a
// seventh larger than the skin's places were drawn for.
QFont skinFont(int lineHeight, int weight, bool italic = false,
               const QString& family = QStringLiteral("Arial"));

} // namespace oblen
