#include "tests/install/InstallSupport.h"

#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace oblen::test {

ProgramResult installInto(const std::filesystem::path& destdir, const std::string& prefix) {
    return runProgram({"env", "DESTDIR=" + destdir.string(), OBLEN_CMAKE, "--install",
                       OBLEN_BUILD_DIR, "--prefix", prefix});
}

ProgramResult buildPackage(const std::filesystem::path& folder) {
    return runProgram({OBLEN_CPACK, "-G", "DEB", "-B", folder.string(), "--config",
                       std::string(OBLEN_BUILD_DIR) + "/CPackConfig.cmake"},
                      std::chrono::minutes(10));
}

std::set<std::string> filesUnder(const std::filesystem::path& root) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_directory() || entry.is_symlink()) {
            files.insert(entry.path().lexically_relative(root).string());
        }
    }
    return files;
}

} // namespace oblen::test
