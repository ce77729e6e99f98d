#pragma once

#include <filesystem>
#include <string>

namespace oblen::test {

// A fresh folder that is removed again, and a HOME with XDG folders inside it for the
// length of one test.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

  private:
    std::filesystem::path m_path;
};

class TempHome {
  public:
    TempHome();
    ~TempHome();

    const std::filesystem::path& home() const { return m_dir.path(); }
    std::filesystem::path dataFolder() const;

  private:
    TempDir m_dir;
    std::string m_oldHome;
    std::string m_oldConfig;
    bool m_hadHome;
    bool m_hadConfig;
};

std::string readText(const std::filesystem::path& path);
void writeText(const std::filesystem::path& path, const std::string& text);

} // namespace oblen::test
