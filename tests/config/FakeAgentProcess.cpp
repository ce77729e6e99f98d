#include "FakeAgentProcess.h"

#include "ProfileFilesOnDisk.h"
#include "TempDir.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace oblen::test {

FakeAgentProcess::FakeAgentProcess(const std::filesystem::path& logFolder,
                                   const std::filesystem::path& dataFolder, const std::string& mode)
    : m_logFolder(logFolder) {
    std::filesystem::create_directories(logFolder);
    m_process = std::make_unique<ChildProcess>(
        std::vector<std::string>{OBLEN_FAKE_AGENT, logFolder.string(), dataFolder.string(), mode});
    for (int attempt = 0; attempt < 500 && !m_ready; ++attempt) {
        m_ready = std::filesystem::exists(logFolder / "ready");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<std::string> FakeAgentProcess::messages() const {
    std::vector<std::string> lines;
    std::istringstream in(readText(m_logFolder / "messages.log"));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::filesystem::path FakeAgentProcess::snapshotFolder(int n) const {
    return m_logFolder / std::to_string(n);
}

ProfileSet FakeAgentProcess::filesAt(int n) const {
    return loadedProfiles(snapshotFolder(n));
}

} // namespace oblen::test
