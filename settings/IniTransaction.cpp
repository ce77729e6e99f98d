#include "IniTransaction.h"

#include "FileIo.h"

namespace oblen {

IniTransaction::IniTransaction(std::filesystem::path path, Start start)
    : m_path(std::move(path)), m_lock(m_path) {
    if (!m_lock.locked()) {
        m_failed = true;
        return;
    }
    m_original = readFileBytes(m_path, &m_mode);
    if (m_original && start == Start::FromFile) {
        m_document = IniDocument::parse(std::as_bytes(std::span(*m_original)));
    }
}

bool IniTransaction::record(bool accepted) {
    if (!accepted) {
        m_failed = true;
    }
    m_dirty = m_dirty || accepted;
    return accepted && !m_failed;
}

bool IniTransaction::WriteText(std::string_view section, std::string_view key,
                               std::string_view text) {
    return record(m_document.WriteText(section, key, text));
}

bool IniTransaction::WriteInt(std::string_view section, std::string_view key, int32_t value) {
    return record(m_document.WriteInt(section, key, value));
}

bool IniTransaction::WriteBlock(std::string_view section, std::string_view key,
                                std::span<const uint8_t> bytes) {
    return record(m_document.WriteBlock(section, key, bytes));
}

bool IniTransaction::commit() {
    if (m_failed) {
        return false;
    }
    if (!m_dirty) {
        return true;
    }
    const std::string content = m_document.serialize();
    if (m_original == content) {
        return true;
    }
    const auto keepMode = m_original ? std::optional<unsigned>(m_mode) : std::nullopt;
    if (!replaceFileAtomically(m_path, content, keepMode)) {
        return false;
    }
    m_original = content;
    return true;
}

} // namespace oblen
