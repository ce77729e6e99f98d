#pragma once

#include <filesystem>

namespace oblen {

// An exclusive flock on the hidden lock file beside a data file, held for the object's
// life. Writers of the same file, in any process, take turns; the kernel drops the lock
// when its holder dies, so a crash never leaves a stale lock. The lock file is never opened
// through a link.
class FileLock {
  public:
    explicit FileLock(const std::filesystem::path& dataFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};

} // namespace oblen
