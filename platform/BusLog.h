#pragma once

#include "platform/QtLogLevel.h"

#include <QLoggingCategory>

namespace oblen {

// What the agent-message bus logs: "oblen.bus".
Q_DECLARE_LOGGING_CATEGORY(lcBus)

} // namespace oblen
