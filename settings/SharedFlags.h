#pragma once

#include <filesystem>

namespace oblen {

// The two flags in section "Setting" of the macro library index.
class SharedFlags {
  public:
    explicit SharedFlags(const std::filesystem::path& dataFolder);

    // Whether the agent has the mouse open; 0 when missing.
    bool device() const;
    // A write that fails is logged.
    bool setDevice(bool open);
    // Whether the agent has made its one-time start of the lighting program; 0 when missing.
    bool firstOpen() const;
    bool setFirstOpen(bool done);

    static std::filesystem::path indexPath(const std::filesystem::path& dataFolder);

  private:
    std::filesystem::path m_path;
};

} // namespace oblen
