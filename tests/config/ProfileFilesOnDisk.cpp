#include "tests/config/ProfileFilesOnDisk.h"

#include "settings/ProfileFile.h"
#include "tests/support/TempDir.h"

namespace oblen::test {

ProfileSet loadedProfiles(const std::filesystem::path& folder) {
    ProfileSet set;
    ProfileFile::load(set, folder);
    return set;
}

std::string profileFileBytes(const std::filesystem::path& folder) {
    std::string all;
    for (int i = 0; i < kProfileCount; ++i) {
        all += readText(ProfileFile::path(folder, i));
    }
    return all;
}

} // namespace oblen::test
