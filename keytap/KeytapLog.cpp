#include "keytap/KeytapLog.h"

#include "platform/QtLogLevel.h"

namespace oblen {

Q_LOGGING_CATEGORY(lcKeytap, "oblen.keytap", qtLogLevel())

} // namespace oblen
