#include "KeytapLog.h"

#include "QtLogLevel.h"

namespace oblen {

Q_LOGGING_CATEGORY(lcKeytap, "oblen.keytap", qtLogLevel())

} // namespace oblen
