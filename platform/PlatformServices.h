#pragma once

#include "platform/HostServices.h"
#include "platform/PointerBackend.h"

#include <memory>

namespace oblen {

// The services of the desktop the programs run on, chosen at run time.

// XTest on an X11 session, else a uinput keyboard where /dev/uinput is writable, else none.
std::unique_ptr<KeySynthesizer> createKeySynthesizer();
// GNOME's settings when its schema is installed and the desktop uses it, else the X server's
// pointer control, else none.
std::unique_ptr<PointerBackend> createPointerBackend();

} // namespace oblen
