#pragma once

#include <string>
#include <sys/types.h>

namespace oblen::test {

// A private X server for one test, on a display number the server picks itself.
class XvfbServer {
  public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return m_pid > 0 && !m_display.empty(); }
    // ":N"
    const std::string& display() const { return m_display; }

  private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace oblen::test
