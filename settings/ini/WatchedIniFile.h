#pragma once

#include "settings/ini/IniDocument.h"

#include <filesystem>
#include <optional>

namespace oblen {

// An INI file read whole, and read again only once it changed on disk (another file, size or
// time of change): for texts looked up many at a time that someone may still edit. For one
// thread at a time.
class WatchedIniFile {
  public:
    explicit WatchedIniFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // The file as it is now; empty when it is missing or unreadable.
    const IniDocument& document();
    const std::filesystem::path& path() const { return m_path; }

  private:
    struct Identity {
        unsigned long long device, inode;
        long long size, changedSeconds, changedNanoseconds, modifiedSeconds, modifiedNanoseconds;
        bool operator==(const Identity&) const = default;
    };
    std::optional<Identity> identityNow() const;

    std::filesystem::path m_path;
    bool m_read = false;
    std::optional<Identity> m_identity; // of the file as m_document holds it
    IniDocument m_document;
};

} // namespace oblen
