#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace oblen::test {

// A program the test starts and ends again (SIGTERM, then SIGKILL).
class ChildProcess {
  public:
    explicit ChildProcess(std::vector<std::string> argv,
                          const std::string& outputFile = "/dev/null");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // Ends it and gives its exit code (-1 when it was killed by a signal).
    int stop();
    // Waits for it to end by itself; -1 when it did not within the time.
    int wait(int timeoutMs);

  private:
    pid_t m_pid = -1;
};

} // namespace oblen::test
