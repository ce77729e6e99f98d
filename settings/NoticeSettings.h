#pragma once

#include "settings/ini/WatchedIniFile.h"

#include <filesystem>

namespace oblen {

// The user's choice of desktop notices, in Notices.ini in the data folder: whether the agent
// tells of the changes made on the mouse (profile, DPI stage, polling rate, lighting). A notice
// that a write did not reach the mouse is always shown, so it has no switch. The agent keeps
// one of these and sees a change made by another program at its next notice; every write
// replaces the file atomically and keeps the keys it does not know.
class NoticeSettings {
  public:
    explicit NoticeSettings(const std::filesystem::path& dataFolder);

    // On unless the file says otherwise.
    bool mouseChanges();
    bool setMouseChanges(bool shown);

    static std::filesystem::path path(const std::filesystem::path& dataFolder);

  private:
    WatchedIniFile m_file;
};

} // namespace oblen
