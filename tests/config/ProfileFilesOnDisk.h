#pragma once

#include "settings/ProfileSet.h"

#include <filesystem>
#include <string>

namespace oblen::test {

// The five profile files of a folder as the programs load them.
ProfileSet loadedProfiles(const std::filesystem::path& folder);
// Their bytes, one after the other: equal only when no file changed.
std::string profileFileBytes(const std::filesystem::path& folder);

} // namespace oblen::test
