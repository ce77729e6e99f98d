#include "settings/ini/WatchedIniFile.h"

#include <sys/stat.h>

namespace oblen {

const IniDocument& WatchedIniFile::document() {
    // Looked at before it is read: a change in between is then seen at the next look.
    const std::optional<Identity> now = identityNow();
    if (!m_read || now != m_identity) {
        m_document = now ? IniDocument::load(m_path) : IniDocument{};
        m_identity = now;
        m_read = true;
    }
    return m_document;
}

std::optional<WatchedIniFile::Identity> WatchedIniFile::identityNow() const {
    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return Identity{info.st_dev,         info.st_ino,          info.st_size,
                    info.st_ctim.tv_sec, info.st_ctim.tv_nsec, info.st_mtim.tv_sec,
                    info.st_mtim.tv_nsec};
}

} // namespace oblen
