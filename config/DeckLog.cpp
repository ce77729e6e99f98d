#include "DeckLog.h"

#include "QtLogLevel.h"

namespace oblen {

Q_LOGGING_CATEGORY(lcDeck, "oblen.deck", qtLogLevel())

} // namespace oblen
