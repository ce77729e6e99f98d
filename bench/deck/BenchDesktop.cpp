#include "bench/deck/BenchDesktop.h"

#include "settings/SharedFlags.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace oblen::bench {

BenchDesktop::BenchDesktop(int& argc, char** argv, const std::string& name) {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        ::execlp("dbus-run-session", "dbus-run-session", "--", argv[0],
                 static_cast<char*>(nullptr));
        std::perror("dbus-run-session");
        std::exit(1);
    }
    m_server = std::make_unique<test::XvfbServer>();
    if (!m_server->running()) {
        std::fprintf(stderr, "no Xvfb\n");
        return;
    }
    ::setenv("DISPLAY", m_server->display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Widgets, for the benchmarks that run a window of the program in their own process.
    m_application = std::make_unique<QApplication>(argc, argv);
    // The programs are to pick their own platform, as a user's would.
    ::unsetenv("QT_QPA_PLATFORM");

    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    m_home = ::mkdtemp(pattern.data());
    ::setenv("HOME", m_home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("TUNELINK_DEVICE", "sim", 1);
    m_runtime = std::make_unique<test::PrivateRuntime>(m_home / "run");
    std::filesystem::create_directories(data() / "MacroDB");
    SharedFlags(data()).setFirstOpen(true);
}

BenchDesktop::~BenchDesktop() {
    if (!m_home.empty()) {
        std::filesystem::remove_all(m_home);
    }
}

std::filesystem::path BenchDesktop::data() const {
    return m_home / "Documents" / "Oblen KX7 Gaming Mouse";
}

} // namespace oblen::bench
