#include "FileIo.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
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

// Fills the temporary file, syncs it and renames it over path; removes it on failure.
bool writeAndRename(Fd& fd, const std::filesystem::path& temp, const std::filesystem::path& path,
                    std::string_view content, std::optional<unsigned> mode) {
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

} // namespace

std::string describe(const ReadFailure& failure) {
    switch (failure.kind) {
    case ReadFailure::Kind::Missing:
        return std::strerror(failure.errorNumber != 0 ? failure.errorNumber : ENOENT);
    case ReadFailure::Kind::NotARegularFile:
        return "not a regular file";
    case ReadFailure::Kind::TooLarge:
        return "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    case ReadFailure::Kind::Unreadable:
        return failure.errorNumber != 0 ? std::strerror(failure.errorNumber) : "cannot be read";
    }
    return {};
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path, unsigned* mode,
                                         ReadFailure* failure) {
    const auto fail = [&](ReadFailure::Kind kind, int errorNumber) -> std::optional<std::string> {
        if (failure != nullptr) {
            *failure = ReadFailure{kind, errorNumber};
        }
        return std::nullopt;
    };
    // Non-blocking, so that opening a pipe by mistake does not wait for a writer.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        const int error = errno;
        return fail(error == ENOENT || error == ENOTDIR ? ReadFailure::Kind::Missing
                                                        : ReadFailure::Kind::Unreadable,
                    error);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return fail(ReadFailure::Kind::Unreadable, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(ReadFailure::Kind::NotARegularFile, 0);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        return fail(ReadFailure::Kind::TooLarge, 0);
    }
    if (mode != nullptr) {
        *mode = info.st_mode & 07777;
    }
    // Some files (in /proc, say) state no size, so the size only guides the first read; one
    // byte beyond the limit tells a file that grew past it.
    std::string content;
    content.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        const std::size_t room = content.size() - used;
        const ssize_t got = ::read(fd.get(), content.data() + used, room);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(ReadFailure::Kind::Unreadable, errno);
        }
        used += static_cast<std::size_t>(got);
        if (used > kMaxFileBytes) {
            return fail(ReadFailure::Kind::TooLarge, 0);
        }
        if (got == 0) {
            break;
        }
        if (used == content.size()) {
            content.resize(std::min(content.size() * 2, kMaxFileBytes + 1));
        }
    }
    content.resize(used);
    return content;
}

bool replaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                           std::optional<unsigned> mode) {
    const auto temp = tempPathFor(path);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    return fd.get() >= 0 && writeAndRename(fd, temp, path, content, mode);
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
    std::optional<unsigned> mode;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        mode = info.st_mode & 07777;
    }
    // A name no other writer uses; O_EXCL makes sure of it.
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto temp =
            sideFile(path, ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (fd.get() >= 0) {
            return writeAndRename(fd, temp, path, content, mode);
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

std::filesystem::path lockPathFor(const std::filesystem::path& path) {
    return sideFile(path, ".lock");
}

std::filesystem::path tempPathFor(const std::filesystem::path& path) {
    return sideFile(path, ".tmp");
}

} // namespace oblen
