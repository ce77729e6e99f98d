#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/XvfbServer.h"

#include <memory>
#include <string>

namespace oblen::test {

// An X11 desktop for one test program: a private X server with openbox, an EWMH window
// manager that names the active window on the root window. DISPLAY points at it.
class OpenboxDesktop {
  public:
    // The Qt platform of the test application's windows.
    static constexpr char kPlatform[] = "xcb";

    OpenboxDesktop();

    // Whether openbox manages the display.
    bool ready() const { return m_ready; }
    // Gives the focus to the window of application appId (its WM_CLASS class), as a user's
    // click would; false when there is no such window.
    bool focus(const std::string& appId);

  private:
    XvfbServer m_server;
    std::unique_ptr<ChildProcess> m_windowManager;
    bool m_ready = false;
};

} // namespace oblen::test
