#include "tests/desktop/WestonServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace oblen::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kSocket = "wayland-oblen-test";

pid_t spawn(const std::vector<std::string>& args, const fs::path& output,
            const fs::path& folder = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

WestonServer::WestonServer() {
    const fs::path runtime = m_dir / "run";
    fs::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    writeText(m_dir / "weston.ini", "[core]\nidle-time=0\n"
                                    "[shell]\nbackground-color=0xff000000\npanel-position=none\n"
                                    "locking=false\nanimation=none\nclose-animation=none\n"
                                    "startup-animation=none\nfocus-animation=none\n"
                                    "[input-method]\npath=\n");
    m_pid = spawn({"weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                   "--socket=" + std::string(kSocket), "--width=" + std::to_string(kWidth),
                   "--height=" + std::to_string(kHeight),
                   "--config=" + (m_dir / "weston.ini").string()},
                  m_dir / "weston.log");
    if (m_pid <= 0) {
        return;
    }
    // Ready once the shell's client has drawn the background: only then does a screenshot
    // show what the test put on screen.
    for (int attempt = 0; attempt < 500 && !m_ready; ++attempt) {
        std::this_thread::sleep_for(10ms);
        m_ready = fs::exists(runtime / kSocket) &&
                  readText(m_dir / "weston.log").find("launching") != std::string::npos;
    }
    std::this_thread::sleep_for(200ms);
    ::setenv("WAYLAND_DISPLAY", kSocket, 1);
}

WestonServer::~WestonServer() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    ::unsetenv("WAYLAND_DISPLAY");
}

QImage WestonServer::screenshot() const {
    const fs::path folder = m_dir / "shots";
    fs::remove_all(folder);
    fs::create_directory(folder);
    const pid_t pid = spawn({"weston-screenshooter"}, m_dir / "screenshooter.log", folder);
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        return QImage(QString::fromStdString(entry.path().string()));
    }
    return {};
}

} // namespace oblen::test
