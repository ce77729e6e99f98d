#include "settings/FileIo.h"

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

// Temporary files are named ".<name>.tmp-<pid>-<serial>"; older writers used ".<name>.tmp".
constexpr std::string_view kTempSuffix = ".tmp";

// Skips "-<digits>" at the start of text.
bool skipNumber(std::string_view& text) {
    if (!text.starts_with('-')) {
        return false;
    }
    const std::size_t digits = std::min(text.find_first_not_of("0123456789", 1), text.size());
    text.remove_prefix(digits);
    return digits > 1;
}

bool isTemporaryOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return false;
    }
    name.remove_prefix(prefix.size());
    return name.empty() || (skipNumber(name) && skipNumber(name) && name.empty());
}

// Only for a caller that holds path's lock. A folder at such a name is not ours and stays.
void removeStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = sideFile(path, kTempSuffix).filename().string();
    const auto folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (isTemporaryOf(entry->path().filename().string(), prefix)) {
            ::unlink(entry->path().c_str());
        }
    }
}

// Creates a temporary file beside path under a name that no other writer uses; O_EXCL makes
// sure of it, and that nothing already there, a link say, is opened instead. -1 on failure.
int createTemporary(const std::filesystem::path& path, std::filesystem::path& temp) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = sideFile(path, std::string(kTempSuffix)
                                  .append("-")
                                  .append(std::to_string(::getpid()))
                                  .append("-")
                                  .append(std::to_string(serial++)));
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Fills the temporary file, syncs it and renames it over path; removes it on failure,
// keeping errno.
bool writeAndRename(Fd& fd, const std::filesystem::path& temp, const std::filesystem::path& path,
                    std::string_view content, std::optional<unsigned> mode) {
    if (mode) {
        (void)::fchmod(fd.get(), *mode);
    }
    const bool written = writeAll(fd.get(), content) && ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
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

std::string describe(const WriteFailure& failure) {
    switch (failure.kind) {
    case WriteFailure::Kind::NotARegularFile:
        return failure.errorNumber != 0 ? std::strerror(failure.errorNumber) : "not a regular file";
    case WriteFailure::Kind::Failed:
        return failure.errorNumber != 0 ? std::strerror(failure.errorNumber) : "cannot be written";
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
    removeStaleTemporaries(path);
    std::filesystem::path temp;
    Fd fd(createTemporary(path, temp));
    return fd.get() >= 0 && writeAndRename(fd, temp, path, content, mode);
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         WriteFailure* failure) {
    const auto fail = [&](WriteFailure::Kind kind, int errorNumber) {
        if (failure != nullptr) {
            *failure = WriteFailure{kind, errorNumber};
        }
        return false;
    };
    std::optional<unsigned> mode;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return fail(WriteFailure::Kind::NotARegularFile, S_ISDIR(info.st_mode) ? EISDIR : 0);
        }
        mode = info.st_mode & 07777;
    }
    std::filesystem::path temp;
    Fd fd(createTemporary(path, temp));
    if (fd.get() < 0 || !writeAndRename(fd, temp, path, content, mode)) {
        return fail(WriteFailure::Kind::Failed, errno);
    }
    return true;
}

std::filesystem::path lockPathFor(const std::filesystem::path& path) {
    return sideFile(path, ".lock");
}

} // namespace oblen
