#include "FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oblen {
namespace {

class Fd {
  public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

  private:
    int m_fd;
};

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::filesystem::path sideFile(const std::filesystem::path& path, std::string_view suffix) {
    return path.parent_path() / std::string(".").append(path.filename().string()).append(suffix);
}

} // namespace

std::optional<std::string> readFileBytes(const std::filesystem::path& path, unsigned* mode) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    if (mode != nullptr) {
        *mode = info.st_mode & 07777;
    }
    // One byte more than the size, so that a file of the expected size is read in one call.
    std::string content;
    content.resize(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0) + 1);
    std::size_t used = 0;
    for (;;) {
        const std::size_t room = content.size() - used;
        const ssize_t got = ::read(fd.get(), content.data() + used, room);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        used += static_cast<std::size_t>(got);
        if (static_cast<std::size_t>(got) < room) {
            break; // a short read of a regular file is its end
        }
        content.resize(content.size() * 2);
    }
    content.resize(used);
    return content;
}

bool replaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                           std::optional<unsigned> mode) {
    const auto temp = tempPathFor(path);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.get() < 0) {
        return false;
    }
    if (mode) {
        (void)::fchmod(fd.get(), *mode);
    }
    const bool written = writeAll(fd.get(), content) && ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::filesystem::path lockPathFor(const std::filesystem::path& path) {
    return sideFile(path, ".lock");
}

std::filesystem::path tempPathFor(const std::filesystem::path& path) {
    return sideFile(path, ".tmp");
}

} // namespace oblen
