#include "tests/focus/SwayDesktop.h"

#include "tests/focus/FocusTestbed.h"
#include "tests/support/WaitUntil.h"

#include <cstdlib>
#include <unistd.h>

namespace oblen::test {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// The socket in folder whose name starts with prefix; empty while there is none.
fs::path socketIn(const fs::path& folder, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.is_socket(error)) {
            return entry.path();
        }
    }
    return {};
}

} // namespace

SwayDesktop::SwayDesktop() : m_runtime(m_folder / "run") {
    fs::permissions(m_folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(m_runtime);
    fs::permissions(m_runtime, fs::perms::owner_all);
    if (::chown(m_runtime.c_str(), kNobody, kNobody) != 0) {
        return;
    }
    const fs::path config = m_folder / "config";
    writeText(config, "xwayland disable\n");
    fs::permissions(config, fs::perms::owner_read | fs::perms::others_read);
    m_sway = std::make_unique<ChildProcess>(
        std::vector<std::string>{
            "/usr/bin/env", "XDG_RUNTIME_DIR=" + m_runtime.string(), "WLR_BACKENDS=headless",
            "WLR_HEADLESS_OUTPUTS=1", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "setpriv",
            "--reuid=65534", "--regid=65534", "--clear-groups", "sway", "-c", config.string()},
        (m_folder / "sway.log").string());
    m_ready = pollUntil([this] {
        m_ipcSocket = socketIn(m_runtime, "sway-ipc.");
        return !m_ipcSocket.empty() && !socketIn(m_runtime, "wayland-").empty() &&
               runProgram({"swaymsg", "-s", m_ipcSocket.string(), "-t", "get_version"},
                          kToolTimeout)
                       .exitCode == 0;
    });
    if (m_ready) {
        ::setenv("WAYLAND_DISPLAY", socketIn(m_runtime, "wayland-").c_str(), 1);
        ::unsetenv("DISPLAY");
    }
}

SwayDesktop::~SwayDesktop() {
    m_sway.reset();
    ::unsetenv("WAYLAND_DISPLAY");
}

bool SwayDesktop::focus(const std::string& appId) {
    return runProgram({"swaymsg", "-s", m_ipcSocket.string(), "[app_id=\"^" + appId + "$\"] focus"},
                      kToolTimeout)
               .exitCode == 0;
}

} // namespace oblen::test
