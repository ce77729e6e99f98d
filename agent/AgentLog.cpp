#include "agent/AgentLog.h"

#include "platform/QtLogLevel.h"

namespace oblen {

Q_LOGGING_CATEGORY(lcAgent, "oblen.agent", qtLogLevel())

} // namespace oblen
