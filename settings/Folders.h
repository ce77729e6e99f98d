#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace oblen {

inline constexpr std::string_view kDataFolderName = "Oblen KX7 Gaming Mouse";

// The two folders every program works out at start and keeps for its whole life.
struct Folders {
    // Where the executables, images and text files lie.
    std::filesystem::path InstallFolder;
    // Where the profiles, the macro library and the flags are kept.
    std::filesystem::path DataFolder;

    // InstallFolder is the running executable's folder; DataFolder the user's documents
    // folder plus kDataFolderName, or InstallFolder when there is no documents folder.
    static Folders find();
};

// The folder of the running executable.
std::filesystem::path executableFolder();

// The user's XDG documents folder, created when missing; nothing when it cannot be had.
std::optional<std::filesystem::path> documentsFolder();

// The user's runtime folder for sockets and locks: $XDG_RUNTIME_DIR, else /tmp/<uid>-oblen
// made private to the user. Nothing when neither can be had safely.
std::optional<std::filesystem::path> runtimeFolder();

// The agent's first-run preparation: when DataFolder has no first profile file, makes sure
// DataFolder and its MacroDB subfolder exist.
void prepareDataFolder(const std::filesystem::path& dataFolder);

} // namespace oblen
