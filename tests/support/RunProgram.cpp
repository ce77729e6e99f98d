#include "tests/support/RunProgram.h"

#include "tests/support/TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace oblen::test {

namespace {

constexpr int kStopped = 124; // as timeout(1) says it

// The child's side: input from /dev/null, output and errors into the files, then the program.
// Nothing is allocated here: another thread of the test may have held the heap's lock at fork.
[[noreturn]] void execInto(char* const* args, const char* outPath, const char* errPath) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execvp(args[0], args);
    ::_exit(127);
}

// The program's exit code once it ends, kStopped when it is still running at the deadline.
int waitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return kStopped;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProgramResult runProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
    // Files rather than pipes: a program that writes much cannot block on a full pipe.
    TempDir output;
    const auto outPath = output / "out";
    const auto errPath = output / "err";
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        execInto(args.data(), outPath.c_str(), errPath.c_str());
    }
    ProgramResult result;
    if (pid < 0) {
        return result;
    }
    result.exitCode = waitForExit(pid, timeout);
    result.out = readText(outPath);
    result.err = readText(errPath);
    return result;
}

} // namespace oblen::test
