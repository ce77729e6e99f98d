#pragma once

#include <filesystem>

namespace oblen::test {

// The skin the build lays out beside the programs.
inline const std::filesystem::path kSkin = OBLEN_SKIN_ROOT;

} // namespace oblen::test
