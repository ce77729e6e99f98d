#pragma once

#include <QLoggingCategory>

namespace oblen {

// What the keyboard capture logs (never a key): "oblen.keytap".
Q_DECLARE_LOGGING_CATEGORY(lcKeytap)

} // namespace oblen
