#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace oblen::test {

// A GNOME desktop for one test program: gnome-shell headless on the test's session bus, with
// the suite's extension for the running shell and the tests' helper extension installed in
// home and enabled before it starts. The shell wants logind on a system bus, which this
// sandbox lacks: a private bus stands in for it.
class GnomeShellDesktop {
  public:
    // The Qt platform of the test application's windows.
    static constexpr char kPlatform[] = "wayland";

    // The shell's settings go through dconf, which the session bus starts: it must write into
    // the test's home.
    explicit GnomeShellDesktop(const std::filesystem::path& home);
    ~GnomeShellDesktop();

    bool ready() const { return m_ready; }
    // The suite's extension for this shell.
    const std::string& extension() const { return m_extension; }
    // Gives the focus to the window of application appId, through the helper extension.
    bool focus(const std::string& appId);
    // Disables an extension as "gnome-extensions disable" does. (Settings written by another
    // program after the start do not reach this shell: its own D-Bus API does.)
    bool disableExtension(const std::string& uuid);

  private:
    // Which extensions the shell runs, as the user sets it before the start.
    static bool enableExtensions(const std::vector<std::string>& uuids);

    TempDir m_folder;
    std::string m_extension;
    std::unique_ptr<ChildProcess> m_systemBus;
    std::unique_ptr<ChildProcess> m_shell;
    bool m_ready = false;
};

} // namespace oblen::test
