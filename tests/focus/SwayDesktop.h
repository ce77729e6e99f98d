#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>

namespace oblen::test {

// A wlroots desktop for one test program: sway with its headless backend. sway refuses to run
// as root, so it runs as nobody in a runtime folder of its own; WAYLAND_DISPLAY names its
// socket by its full path, which the test's programs (root) can reach.
class SwayDesktop {
  public:
    // The Qt platform of the test application's windows.
    static constexpr char kPlatform[] = "wayland";

    SwayDesktop();
    ~SwayDesktop();

    bool ready() const { return m_ready; }
    // Gives the focus to the window with app id appId, as swaymsg does for a user's binding.
    bool focus(const std::string& appId);

  private:
    TempDir m_folder;
    std::filesystem::path m_runtime;
    std::filesystem::path m_ipcSocket;
    std::unique_ptr<ChildProcess> m_sway;
    bool m_ready = false;
};

} // namespace oblen::test
