#pragma once

#include "settings/FileIo.h"
#include "settings/ProfileSet.h"
#include "settings/ini/IniReader.h"
#include "settings/ini/IniWriter.h"

#include <filesystem>
#include <optional>
#include <string>

namespace oblen {

// The five profile files "KPProfile1.pfd" ... "KPProfile5.pfd" and single exported profiles.
// Each file is replaced atomically, once per operation.
namespace ProfileFile {

std::filesystem::path path(const std::filesystem::path& dataFolder, int index);

// Every key of every profile, in the order the files have always had.
bool writeAll(const ProfileSet& set, const std::filesystem::path& dataFolder);
// Only the lighting keys of each profile.
bool writeLighting(const ProfileSet& set, const std::filesystem::path& dataFolder);
// Only "MouseSensitivity" of each profile.
bool writePointerSpeed(const ProfileSet& set, const std::filesystem::path& dataFolder);
// Only "GroupID", the active profile, in each file.
bool writeActiveProfile(const ProfileSet& set, const std::filesystem::path& dataFolder);

// A profile file that is there but cannot be read as one: it is too large, no regular file or
// not readable, or it holds none of its profile's sections (random bytes, another file).
struct UnreadableProfile {
    std::filesystem::path file;
    std::string reason; // e.g. "larger than 1 MiB"
};
// "cannot read FILE: REASON"
std::string describe(const UnreadableProfile& problem);

// Reads the five files into a set prepared with PrepareProfileSet; missing keys and files
// take the readers' defaults, and so does a file that cannot be read. Returns the first file
// that could not be read, so that a caller can refuse to pass those defaults on as the
// user's settings.
std::optional<UnreadableProfile> readAll(ProfileSet& prepared,
                                         const std::filesystem::path& dataFolder);

// What both programs do to load: prepare, read the five files, repair into live. Returns
// what readAll returns.
std::optional<UnreadableProfile> load(ProfileSet& live, const std::filesystem::path& dataFolder);

// One profile in the exported layout; the file is replaced as a whole. When it is not written,
// failure (when given) says why.
bool exportProfile(const ProfileRecord& record, const std::filesystem::path& file,
                   WriteFailure* failure = nullptr);

enum class ImportResult { Imported, Unreadable, NotAProfile };
// Reads an exported profile into record in place (no repair). GroupID, LEDSTATE_INFO and the
// buttons' LoopNumber keep their values. Record is untouched unless the result is Imported;
// for Unreadable, failure (when given) says why.
ImportResult importProfile(ProfileRecord& record, const std::filesystem::path& file,
                           ReadFailure* failure = nullptr);

// The key sequence of one profile file, exposed so that writing key by key can be compared
// with the batched writers above.
void writeProfileKeys(IniWriter& writer, const ProfileSet& set, int index);
void readProfileKeys(const IniReader& reader, ProfileSet& set, int index);

} // namespace ProfileFile
} // namespace oblen
