#include "settings/ini/IniFile.h"

#include "settings/ini/IniDocument.h"
#include "settings/ini/IniTransaction.h"

namespace oblen {

std::string IniFile::ReadText(std::string_view section, std::string_view key,
                              std::string_view defaultText) const {
    return IniDocument::load(m_path).ReadText(section, key, defaultText);
}

int32_t IniFile::ReadInt(std::string_view section, std::string_view key,
                         int32_t defaultValue) const {
    return IniDocument::load(m_path).ReadInt(section, key, defaultValue);
}

bool IniFile::ReadBlock(std::string_view section, std::string_view key,
                        std::span<uint8_t> buffer) const {
    return IniDocument::load(m_path).ReadBlock(section, key, buffer);
}

bool IniFile::WriteText(std::string_view section, std::string_view key, std::string_view text) {
    IniTransaction transaction(m_path);
    return transaction.WriteText(section, key, text) && transaction.commit();
}

bool IniFile::WriteInt(std::string_view section, std::string_view key, int32_t value) {
    IniTransaction transaction(m_path);
    return transaction.WriteInt(section, key, value) && transaction.commit();
}

bool IniFile::WriteBlock(std::string_view section, std::string_view key,
                         std::span<const uint8_t> bytes) {
    IniTransaction transaction(m_path);
    return transaction.WriteBlock(section, key, bytes) && transaction.commit();
}

} // namespace oblen
