#include "tests/support/TunesimProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace oblen::test {

PrivateRuntime::PrivateRuntime(const std::filesystem::path& folder) {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    m_had = old != nullptr;
    m_old = old ? old : "";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

PrivateRuntime::~PrivateRuntime() {
    if (m_had) {
        ::setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

TunesimProcess::TunesimProcess(const std::filesystem::path& binary,
                               std::vector<std::string> runArgs)
    : m_binary(binary) {
    runArgs.insert(runArgs.begin(), {binary.string(), "run"});
    m_pid = ::fork();
    if (m_pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        std::vector<char*> argv;
        for (auto& a : runArgs) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Ready once the control socket answers.
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (control({"peek", "0", "1"}) == 0) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill();
}

TunesimProcess::~TunesimProcess() {
    if (m_pid > 0) {
        control({"quit"});
        int status = 0;
        for (int attempt = 0; attempt < 200 && ::waitpid(m_pid, &status, WNOHANG) == 0; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill();
    }
}

void TunesimProcess::kill() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

int TunesimProcess::control(const std::vector<std::string>& args, std::string* out) const {
    std::string command = m_binary.string();
    for (const auto& a : args) {
        command += " '" + a + "'";
    }
    command += " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        text.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    if (out != nullptr) {
        *out = text;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace oblen::test
