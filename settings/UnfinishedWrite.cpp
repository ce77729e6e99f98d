#include "settings/UnfinishedWrite.h"

#include "settings/Log.h"

#include <fcntl.h>
#include <unistd.h>

namespace oblen {

UnfinishedWrite::UnfinishedWrite(const std::filesystem::path& dataFolder)
    : m_path(dataFolder / ".mouse-write-unfinished") {}

bool UnfinishedWrite::marked() const {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(m_path, error));
}

// Every write request makes the mark, so it must cost next to nothing: an empty file, not
// synced. It outlives the agent's process, which is what it is for; a power cut takes the
// mouse's half-written state with it anyway.
bool UnfinishedWrite::mark() {
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        logWarning(LogLayer::Settings,
                   "cannot mark the write as begun in " + m_path.parent_path().string());
        return false;
    }
    ::close(fd);
    return true;
}

void UnfinishedWrite::clear() {
    std::error_code error;
    std::filesystem::remove(m_path, error);
    if (error) {
        logWarning(LogLayer::Settings, "cannot remove " + m_path.string() + ": " + error.message());
    }
}

} // namespace oblen
