#pragma once

#include "settings/Log.h"

#include <QtGlobal>

namespace oblen {

// The least severe message that the suite's Qt logging categories ("oblen.*") print: debug
// texts only when OBLEN_DEBUG=1, as in the plain C++ layers. QT_LOGGING_RULES still applies.
inline QtMsgType qtLogLevel() {
    return debugLogging() ? QtDebugMsg : QtInfoMsg;
}

} // namespace oblen
