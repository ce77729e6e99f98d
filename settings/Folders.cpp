#include "settings/Folders.h"

#include "settings/FileIo.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace oblen {
namespace {

std::optional<std::filesystem::path> homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::filesystem::path(home);
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
        return std::filesystem::path(entry->pw_dir);
    }
    return std::nullopt;
}

std::filesystem::path configHome(const std::filesystem::path& home) {
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && config[0] == '/') {
        return config;
    }
    return home / ".config";
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a quoted absolute path or one starting "$HOME/".
std::optional<std::filesystem::path> configuredDocuments(const std::filesystem::path& home) {
    const auto content = readFileBytes(configHome(home) / "user-dirs.dirs");
    if (!content) {
        return std::nullopt;
    }
    constexpr std::string_view kPrefix = "XDG_DOCUMENTS_DIR=\"";
    std::string_view text = *content;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.starts_with(kPrefix) || !line.ends_with('"')) {
            continue;
        }
        std::string_view value = line.substr(kPrefix.size(), line.size() - kPrefix.size() - 1);
        if (value.starts_with("$HOME")) {
            value.remove_prefix(5);
            return home / std::filesystem::path(value).relative_path();
        }
        if (value.starts_with('/')) {
            return std::filesystem::path(value);
        }
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path executableFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return exe.parent_path();
}

std::optional<std::filesystem::path> documentsFolder() {
    const auto home = homeFolder();
    if (!home) {
        return std::nullopt;
    }
    const auto documents = configuredDocuments(*home).value_or(*home / "Documents");
    std::error_code error;
    std::filesystem::create_directories(documents, error);
    if (!std::filesystem::is_directory(documents, error)) {
        return std::nullopt;
    }
    return documents;
}

Folders Folders::find() {
    Folders folders;
    folders.InstallFolder = executableFolder();
    if (const auto documents = documentsFolder()) {
        folders.DataFolder = *documents / kDataFolderName;
    } else {
        folders.DataFolder = folders.InstallFolder;
    }
    return folders;
}

std::optional<std::filesystem::path> runtimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/') {
        std::error_code error;
        if (std::filesystem::is_directory(runtime, error)) {
            return std::filesystem::path(runtime);
        }
    }
    const std::filesystem::path fallback = "/tmp/" + std::to_string(::getuid()) + "-oblen";
    ::mkdir(fallback.c_str(), 0700);
    // Another user could have made the folder first; only a private folder of ours will do.
    struct stat info {};
    if (::lstat(fallback.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 0077) != 0) {
        return std::nullopt;
    }
    return fallback;
}

void prepareDataFolder(const std::filesystem::path& dataFolder) {
    std::error_code error;
    if (std::filesystem::exists(dataFolder / "KPProfile1.pfd", error)) {
        return;
    }
    // A data folder left without MacroDB would make every macro and flag write fail, so the
    // subfolder is made even when the data folder itself exists already.
    std::filesystem::create_directories(dataFolder / "MacroDB", error);
}

} // namespace oblen
