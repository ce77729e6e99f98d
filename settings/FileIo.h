#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace oblen {

// No file the suite reads comes near this; anything larger is refused rather than read.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// Why a file could not be read.
struct ReadFailure {
    enum class Kind { Missing, NotARegularFile, TooLarge, Unreadable };
    Kind kind = Kind::Unreadable;
    int errorNumber = 0; // for Missing and Unreadable
};

// A short phrase for users, e.g. "not a regular file".
std::string describe(const ReadFailure& failure);

// The whole content of a regular file of at most kMaxFileBytes; nothing when it is missing,
// no regular file (a directory, device or pipe), too large or cannot be read, and then
// failure (when given) says why. When mode is given it receives the file's permission bits.
std::optional<std::string> readFileBytes(const std::filesystem::path& path,
                                         unsigned* mode = nullptr, ReadFailure* failure = nullptr);

// Why a file could not be written.
struct WriteFailure {
    enum class Kind { NotARegularFile, Failed };
    Kind kind = Kind::Failed;
    int errorNumber = 0;
};

// A short phrase for users, e.g. "not a regular file".
std::string describe(const WriteFailure& failure);

// Replaces path with content so that readers see either the old or the new file, never a
// mix: the content goes to a temporary file of a name of its own beside it, is synced, and
// is renamed over path. The new file gets mode when one is given (to keep an existing file's
// permissions), else the default for new files. The caller must hold the file's lock
// (FileLock): while it does, no other writer's temporary file of path can exist, so any that
// is there was left by a writer that died, and is removed.
bool replaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                           std::optional<unsigned> mode = std::nullopt);

// The same for a file that has no lock, such as a file the user exports to; nothing is left
// beside the file afterwards. An existing file's permissions are kept. A target that exists
// and is not a regular file (a folder, pipe or device, also behind a link) is refused as it
// is: replacing it would break whatever uses it. When nothing is written, failure (when
// given) says why.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         WriteFailure* failure = nullptr);

// The hidden lock file beside path that its writers share.
std::filesystem::path lockPathFor(const std::filesystem::path& path);

} // namespace oblen
