#include "AgentLog.h"

#include "QtLogLevel.h"

namespace oblen {

Q_LOGGING_CATEGORY(lcAgent, "oblen.agent", qtLogLevel())

} // namespace oblen
