#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace oblen::test {

struct CommandResult {
    int code = -1; // 124 when the command had to be stopped
    std::string out;
    std::string err;
};

// Runs a program (looked up in PATH) with its own standard output and error, stopped after
// timeoutMs.
CommandResult runCommand(const std::vector<std::string>& argv, int timeoutMs = 60000);

// "cmake --install" of the tests' build into destdir with the given prefix.
CommandResult installInto(const std::filesystem::path& destdir, const std::string& prefix);

// "cpack -G DEB" of the tests' build, the package written into folder.
CommandResult buildPackage(const std::filesystem::path& folder);

// Every file and symbolic link under root (not the folders), relative to root.
std::set<std::string> filesUnder(const std::filesystem::path& root);

} // namespace oblen::test
