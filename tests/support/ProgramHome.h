#pragma once

#include "tests/support/TunesimProcess.h"

#include <filesystem>
#include <string>

namespace oblen::test {

// A home of the test's own for the suite's programs, as a user's session gives them: HOME
// there, a private runtime folder inside it, no configuration folder of the session's, the
// emulated mouse, the programs' debug output on, and the data folder made, past the agent's
// first start (which would open the configuration window by itself).
class ProgramHome {
  public:
    // folder: an existing folder of the test's; the runtime folder is made inside it.
    explicit ProgramHome(std::filesystem::path folder, const std::string& runtime = "run");

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    // The folder the programs keep the profile files and the macros in.
    std::filesystem::path data() const;

  private:
    std::filesystem::path m_path;
    PrivateRuntime m_runtime;
};

} // namespace oblen::test
