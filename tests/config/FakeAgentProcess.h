#pragma once

#include "ChildProcess.h"
#include "ProfileSet.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace oblen::test {

// The fake agent (FakeAgent.cpp) owning the agent's bus name for one test.
class FakeAgentProcess {
  public:
    // Starts it with the given answer mode and waits until it owns the name.
    FakeAgentProcess(const std::filesystem::path& logFolder,
                     const std::filesystem::path& dataFolder, const std::string& mode);

    bool ready() const { return m_ready; }
    // "MSG W L" for each message it got, in order.
    std::vector<std::string> messages() const;
    // The profile files as they were when message number n (from 1) arrived, loaded.
    ProfileSet filesAt(int n) const;
    std::filesystem::path snapshotFolder(int n) const;

  private:
    std::filesystem::path m_logFolder;
    std::unique_ptr<ChildProcess> m_process;
    bool m_ready = false;
};

} // namespace oblen::test
