#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>

namespace oblen::test {

// A KDE desktop for one test program: kwin_wayland with its virtual backend on the test's
// session bus. The installed program carries a file capability that this sandbox refuses to
// run; a copy (named as its platform plugin expects) carries none.
class KWinDesktop {
  public:
    // The Qt platform of the test application's windows.
    static constexpr char kPlatform[] = "wayland";

    KWinDesktop();
    ~KWinDesktop();

    bool ready() const { return m_ready; }
    // Gives the focus to the window titled appId (the test application titles its window with
    // its id), through a script of the test's own, as a click in the task bar would.
    bool focus(const std::string& appId);
    // Whether KWin has a script loaded under that name.
    static bool scriptLoaded(const std::string& name);

  private:
    TempDir m_folder;
    std::unique_ptr<ChildProcess> m_kwin;
    int m_scripts = 0;
    bool m_ready = false;
};

} // namespace oblen::test
