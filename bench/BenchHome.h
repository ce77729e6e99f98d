#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace oblen::bench {

// The agent needs a session bus: without one, the benchmark starts again inside a private one.
inline void runInSessionBus(char** argv) {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) {
        return;
    }
    ::execlp("dbus-run-session", "dbus-run-session", "--", argv[0], static_cast<char*>(nullptr));
    std::perror("dbus-run-session");
    std::exit(1);
}

// A home of its own for an agent under measurement: a fresh temporary folder as HOME and
// runtime folder, the emulated mouse as its device, no display, an empty macro library.
inline std::filesystem::path makeBenchHome(const std::string& name) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / ("oblen-" + name + "-XXXXXX")).string();
    const fs::path dir = ::mkdtemp(pattern.data());
    fs::create_directories(dir / "run");
    fs::permissions(dir / "run", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("TUNELINK_DEVICE", "sim", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    fs::create_directories(dir / "Documents" / "Oblen KX7 Gaming Mouse" / "MacroDB");
    return dir;
}

} // namespace oblen::bench
