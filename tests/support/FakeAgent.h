#pragma once

#include "settings/ProfileSet.h"
#include "tests/support/FakeAgentService.h"
#include "tests/support/TempDir.h"

#include <QThread>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oblen::test {

// A stand-in for the agent on the test's session bus (the test runs under dbus-run-session),
// implementing the agent's API from its interface description. It has a thread and a bus
// connection of its own, so it answers while the test's thread waits or runs a program that
// calls it. With a data folder, the five profile files are kept as they were at each call.
class FakeAgent {
  public:
    // answer: as FakeAgentService takes it.
    explicit FakeAgent(const std::string& answer = "done", std::filesystem::path dataFolder = {});
    ~FakeAgent();

    FakeAgent(const FakeAgent&) = delete;
    FakeAgent& operator=(const FakeAgent&) = delete;

    // Whether it owns the agent's name.
    bool ready() const { return m_ready; }
    // Each call as it came: "WriteAll", "ActivateProfile 3", "WriteButton 1 5", ...
    std::vector<std::string> calls() const { return m_service->calls(); }
    // The profile files as they were when call n (from 1) arrived, loaded.
    ProfileSet filesAt(int n) const;
    // Runs on the fake's thread at each call's arrival, before it is answered.
    void setProbe(std::function<void(const std::string& call)> probe);

    // What the agent reports, sent from the fake's thread.
    void report(const std::function<void(FakeAgentService&)>& emitSignal);
    void setConnected(bool connected);
    // Leaves the bus at once, answering nothing it was asked (as an agent that crashed).
    void leave();

  private:
    void onThread(const std::function<void()>& work);

    QThread m_thread;
    std::unique_ptr<FakeAgentService> m_service;
    std::filesystem::path m_dataFolder;
    TempDir m_snapshots;
    QString m_connectionName;
    bool m_ready = false;
};

} // namespace oblen::test
