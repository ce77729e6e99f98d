#include "tests/focus/OpenboxDesktop.h"

#include "tests/focus/FocusTestbed.h"
#include "tests/support/WaitUntil.h"

#include <cstdlib>
#include <sstream>

namespace oblen::test {

OpenboxDesktop::OpenboxDesktop() {
    if (!m_server.running()) {
        return;
    }
    ::setenv("DISPLAY", m_server.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    m_windowManager = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/openbox"});
    m_ready = pollUntil([] {
        return runProgram({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, kToolTimeout)
                   .out.find("window id") != std::string::npos;
    });
}

bool OpenboxDesktop::focus(const std::string& appId) {
    std::istringstream windows(
        runProgram({"xdotool", "search", "--onlyvisible", "--class", "^" + appId + "$"},
                   kToolTimeout)
            .out);
    std::string window;
    return std::getline(windows, window) &&
           runProgram({"xdotool", "windowactivate", "--sync", window}, kToolTimeout).exitCode == 0;
}

} // namespace oblen::test
