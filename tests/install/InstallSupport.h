#pragma once

#include "tests/support/RunProgram.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace oblen::test {

// "cmake --install" of the tests' build into destdir with the given prefix.
ProgramResult installInto(const std::filesystem::path& destdir, const std::string& prefix);

// "cpack -G DEB" of the tests' build, the package written into folder.
ProgramResult buildPackage(const std::filesystem::path& folder);

// Every file and symbolic link under root (not the folders), relative to root.
std::set<std::string> filesUnder(const std::filesystem::path& root);

} // namespace oblen::test
