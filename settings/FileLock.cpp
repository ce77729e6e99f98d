#include "settings/FileLock.h"

#include "settings/FileIo.h"
#include "settings/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace oblen {

FileLock::FileLock(const std::filesystem::path& dataFile) {
    const auto lockPath = lockPathFor(dataFile);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        // A missing folder fails the write anyway; anything else at the lock's name (a link,
        // a folder) stops every write of the file until it is removed, so it is named.
        if (errno != ENOENT) {
            logWarning(LogLayer::Settings, "cannot open the lock file " + lockPath.string() + ": " +
                                               std::strerror(errno));
        }
        return;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

FileLock::~FileLock() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

} // namespace oblen
