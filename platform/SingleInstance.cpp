#include "platform/SingleInstance.h"

#include "settings/Folders.h"

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace oblen {

namespace {

// An exclusive lock on the file, held by the descriptor returned; -1 when another holds it.
int lockFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

SingleInstance::SingleInstance(std::string_view name) {
    if (const auto folder = runtimeFolder()) {
        m_fd = lockFile(*folder / (std::string(name) + ".lock"));
    }
}

SingleInstance::SingleInstance(std::string_view name, const std::filesystem::path& folder)
    : m_fd(lockFile(folder / (std::string(name) + ".lock"))) {}

SingleInstance::~SingleInstance() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

} // namespace oblen
