#include "settings/ini/IniTransaction.h"

#include "settings/FileIo.h"

#include <cerrno>

namespace oblen {

IniTransaction::IniTransaction(std::filesystem::path path, Start start)
    : m_path(std::move(path)), m_start(start) {
    if (start == Start::Export) {
        return;
    }
    m_lock.emplace(m_path);
    if (!m_lock->locked()) {
        m_failed = true;
        return;
    }
    ReadFailure failure;
    m_original = readFileBytes(m_path, &m_mode, &failure);
    // A file that is there but cannot be read (too large, say) is not replaced by one that
    // holds only this batch's writes.
    if (!m_original && failure.kind != ReadFailure::Kind::Missing && start == Start::FromFile) {
        m_failed = true;
        return;
    }
    if (m_original && start == Start::FromFile) {
        m_document = IniDocument::parse(std::as_bytes(std::span(*m_original)));
    }
}

IniDocument IniTransaction::previous() const {
    return m_original ? IniDocument::parse(std::as_bytes(std::span(*m_original))) : IniDocument{};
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

bool IniTransaction::Remove(std::string_view section, std::string_view key) {
    m_dirty = m_document.removeValue(section, key) || m_dirty;
    return !m_failed;
}

bool IniTransaction::commit(WriteFailure* failure) {
    const auto fail = [&](int errorNumber) {
        if (failure != nullptr) {
            *failure = WriteFailure{WriteFailure::Kind::Failed, errorNumber};
        }
        return false;
    };
    if (m_failed) {
        return fail(0);
    }
    if (!m_dirty) {
        return true;
    }
    const std::string content = m_document.serialize();
    if (m_original == content) {
        return true;
    }
    const auto keepMode = m_original ? std::optional<unsigned>(m_mode) : std::nullopt;
    if (m_start == Start::Export) {
        if (!writeFileAtomically(m_path, content, failure)) {
            return false;
        }
    } else if (!replaceFileAtomically(m_path, content, keepMode)) {
        return fail(errno);
    }
    m_original = content;
    return true;
}

} // namespace oblen
