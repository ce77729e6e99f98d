#include "config/session/DeckLog.h"

#include "platform/QtLogLevel.h"

namespace oblen {

Q_LOGGING_CATEGORY(lcDeck, "oblen.deck", qtLogLevel())

} // namespace oblen
