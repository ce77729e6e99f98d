#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace oblen {

// The whole content of a file; nothing when it cannot be opened or read. When mode is given
// it receives the file's permission bits.
std::optional<std::string> readFileBytes(const std::filesystem::path& path,
                                         unsigned* mode = nullptr);

// Replaces path with content so that readers see either the old or the new file, never a
// mix: the content goes to a temporary file beside it, is synced, and is renamed over path.
// The new file gets mode when one is given (to keep an existing file's permissions), else
// the default for new files. The caller must hold the file's lock (FileLock), because the
// temporary file's name is fixed.
bool replaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                           std::optional<unsigned> mode = std::nullopt);

// The hidden side files beside path that its writers use.
std::filesystem::path lockPathFor(const std::filesystem::path& path);
std::filesystem::path tempPathFor(const std::filesystem::path& path);

} // namespace oblen
