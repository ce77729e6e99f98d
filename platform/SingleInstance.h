#pragma once

#include <filesystem>
#include <string_view>

namespace oblen {

// A named single-instance guard: an exclusive flock on "<name>.lock" in the user's runtime
// folder. The kernel drops the lock when its holder ends, however it ends, so a crashed
// instance never leaves a stale lock behind.
class SingleInstance {
  public:
    static constexpr std::string_view kAgentName = "OblenKX7_GamingMouse_HID_Mutex";
    static constexpr std::string_view kConfigName = "OBLENKX7_GAMING_MOUSE_CONFIG_MUTEX";

    explicit SingleInstance(std::string_view name);
    // The same guard in another folder: one holder for everything that shares that folder.
    SingleInstance(std::string_view name, const std::filesystem::path& folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another instance holds the guard (or no runtime folder could be had).
    bool acquired() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};

} // namespace oblen
