#pragma once

#include "platform/HostServices.h"

namespace oblen {

// The desktop's default handlers of https and mailto, as GIO finds them in the user's and the
// system's desktop entries and mimeapps.list.
class GioDesktopLauncher final : public DesktopLauncher {
  public:
    bool openBrowserHome() override;
    std::string mailCommand() override;
    bool runProgram(const std::string& path) override;
};

} // namespace oblen
