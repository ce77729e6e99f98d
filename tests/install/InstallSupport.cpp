#include "tests/install/InstallSupport.h"

#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace oblen::test {

CommandResult runCommand(const std::vector<std::string>& argv, int timeoutMs) {
    TempDir output;
    const auto outPath = output / "out";
    const auto errPath = output / "err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::vector<char*> args;
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    CommandResult result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.code = status == -1 ? 124 : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readText(outPath);
    result.err = readText(errPath);
    return result;
}

CommandResult installInto(const std::filesystem::path& destdir, const std::string& prefix) {
    return runCommand({"env", "DESTDIR=" + destdir.string(), OBLEN_CMAKE, "--install",
                       OBLEN_BUILD_DIR, "--prefix", prefix});
}

CommandResult buildPackage(const std::filesystem::path& folder) {
    return runCommand({OBLEN_CPACK, "-G", "DEB", "-B", folder.string(), "--config",
                       std::string(OBLEN_BUILD_DIR) + "/CPackConfig.cmake"},
                      600000);
}

std::set<std::string> filesUnder(const std::filesystem::path& root) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_directory() || entry.is_symlink()) {
            files.insert(entry.path().lexically_relative(root).string());
        }
    }
    return files;
}

} // namespace oblen::test
