#pragma once

#include "platform/HostServices.h"

namespace oblen {

// Locks the session over the session and system buses: the freedesktop screen saver, then
// GNOME's, then logind's lock of the caller's session.
class DBusSessionLocker final : public SessionLocker {
  public:
    bool lock() override;
};

} // namespace oblen
