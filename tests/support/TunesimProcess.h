#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace oblen::test {

// Points XDG_RUNTIME_DIR at a private folder of the test's own, so that the emulated mouse's
// socket and every lock are the test's alone.
class PrivateRuntime {
  public:
    explicit PrivateRuntime(const std::filesystem::path& folder);
    ~PrivateRuntime();

  private:
    std::string m_old;
    bool m_had;
};

// A running "tunesim run" for one test.
class TunesimProcess {
  public:
    TunesimProcess(const std::filesystem::path& binary, std::vector<std::string> runArgs = {});
    ~TunesimProcess();

    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // "tunesim ARGS..." against this emulator; returns the exit code, output in out.
    int control(const std::vector<std::string>& args, std::string* out = nullptr) const;
    void kill();

  private:
    std::filesystem::path m_binary;
    pid_t m_pid = -1;
};

} // namespace oblen::test
