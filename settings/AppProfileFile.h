#pragma once

#include "settings/AppProfileRules.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace oblen {

// AppProfiles.ini in a data folder, as the programs that edit it change it: each change is
// one transaction (the file's lock held, the file read as it is now, one key changed, the file
// replaced at once), so that two programs editing it at the same time lose nothing of each
// other's, and whatever else the file holds stays as it is.
class AppProfileFile {
  public:
    enum class Change { Done, NoSuchRule, NotWritten };

    explicit AppProfileFile(const std::filesystem::path& dataFolder);

    // The rules as the file says now; a missing file has none.
    AppProfileRules read(std::vector<std::string>* problems = nullptr) const;

    // appId must be a valid id (isValidAppId) and profile 1-5; profile 0 for the default
    // means "stay".
    Change setRule(std::string_view appId, int profile);
    Change removeRule(std::string_view appId);
    Change setDefaultProfile(int profile);
    Change setEnabled(bool enabled);

    const std::filesystem::path& path() const { return m_path; }

  private:
    Change write(std::string_view section, std::string_view key, int value);

    std::filesystem::path m_path;
};

} // namespace oblen
