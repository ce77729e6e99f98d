#pragma once

#include "tests/support/TempDir.h"

#include <QImage>
#include <string>
#include <sys/types.h>

namespace oblen::test {

// A private Wayland compositor for one test: weston's headless backend, drawn in memory, with
// its debug protocols on so that its screenshooter can read the output back. No panel, a black
// background, no animations, no input devices. Sets XDG_RUNTIME_DIR and WAYLAND_DISPLAY for the
// process.
class WestonServer {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    WestonServer();
    ~WestonServer();
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;

    bool running() const { return m_pid > 0 && m_ready; }
    // The output as the compositor shows it now; a null image when the shot failed.
    QImage screenshot() const;

  private:
    TempDir m_dir;
    pid_t m_pid = -1;
    bool m_ready = false;
};

} // namespace oblen::test
