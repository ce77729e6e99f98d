#pragma once

#include <QLoggingCategory>

namespace oblen {

// What the configuration program logs: "oblen.deck".
Q_DECLARE_LOGGING_CATEGORY(lcDeck)

} // namespace oblen
