#include "tests/support/ProgramHome.h"

#include "settings/SharedFlags.h"

#include <cstdlib>
#include <utility>

namespace oblen::test {

ProgramHome::ProgramHome(std::filesystem::path folder, const std::string& runtime)
    : m_path(std::move(folder)), m_runtime(m_path / runtime) {
    ::setenv("HOME", m_path.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("TUNELINK_DEVICE", "sim", 1);
    ::setenv("OBLEN_DEBUG", "1", 1);
    std::filesystem::create_directories(data() / "MacroDB");
    SharedFlags(data()).setFirstOpen(true);
}

std::filesystem::path ProgramHome::data() const {
    return m_path / "Documents" / "Oblen KX7 Gaming Mouse";
}

} // namespace oblen::test
