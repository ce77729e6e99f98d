#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace oblen::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "oblen-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code error;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_path, error);
}

TempHome::TempHome() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    m_hadHome = home != nullptr;
    m_hadConfig = config != nullptr;
    m_oldHome = home ? home : "";
    m_oldConfig = config ? config : "";
    ::setenv("HOME", m_dir.path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
}

TempHome::~TempHome() {
    if (m_hadHome) {
        ::setenv("HOME", m_oldHome.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    if (m_hadConfig) {
        ::setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
    }
}

std::filesystem::path TempHome::dataFolder() const {
    return home() / "Documents" / "Oblen KX7 Gaming Mouse";
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace oblen::test
