#pragma once

#include "tests/support/TunesimProcess.h"
#include "tests/support/XvfbServer.h"

#include <QGuiApplication>
#include <filesystem>
#include <memory>
#include <string>

namespace oblen::bench {

// What a user's desktop gives the programs, private to one benchmark: a session bus, an X
// server, a runtime folder, and a home of its own whose data folder is past the agent's first
// start (which would open the configuration window by itself). The programs started meanwhile
// find them through the environment; the home goes with this object.
class BenchDesktop {
  public:
    // Without a session bus of its own the program is run again inside one; this call then does
    // not return.
    BenchDesktop(int& argc, char** argv, const std::string& name);
    ~BenchDesktop();
    BenchDesktop(const BenchDesktop&) = delete;
    BenchDesktop& operator=(const BenchDesktop&) = delete;

    bool running() const { return m_server && m_server->running(); }
    const std::string& display() const { return m_server->display(); }
    const std::filesystem::path& home() const { return m_home; }
    std::filesystem::path data() const;

  private:
    std::unique_ptr<test::XvfbServer> m_server;
    std::unique_ptr<QGuiApplication> m_application;
    std::filesystem::path m_home;
    std::unique_ptr<test::PrivateRuntime> m_runtime;
};

} // namespace oblen::bench
