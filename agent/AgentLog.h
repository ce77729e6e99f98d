#pragma once

#include <QLoggingCategory>

namespace oblen {

// What the agent logs: "oblen.agent".
Q_DECLARE_LOGGING_CATEGORY(lcAgent)

} // namespace oblen
