#include "settings/AppProfileFile.h"

#include "settings/ini/IniTransaction.h"

namespace oblen {

AppProfileFile::AppProfileFile(const std::filesystem::path& dataFolder)
    : m_path(AppProfileRules::pathIn(dataFolder)) {}

AppProfileRules AppProfileFile::read(std::vector<std::string>* problems) const {
    return AppProfileRules::read(IniDocument::load(m_path), problems);
}

AppProfileFile::Change AppProfileFile::write(std::string_view section, std::string_view key,
                                             int value) {
    IniTransaction transaction(m_path);
    const bool written = transaction.WriteInt(section, key, value) && transaction.commit();
    return written ? Change::Done : Change::NotWritten;
}

AppProfileFile::Change AppProfileFile::setRule(std::string_view appId, int profile) {
    if (!isValidAppId(appId) || profile < 1 || profile > 5) {
        return Change::NotWritten;
    }
    return write("Rules", appId, profile);
}

AppProfileFile::Change AppProfileFile::removeRule(std::string_view appId) {
    IniTransaction transaction(m_path);
    if (!transaction.document().value("Rules", appId)) {
        // commit() tells whether the file could be read at all.
        return transaction.commit() ? Change::NoSuchRule : Change::NotWritten;
    }
    return transaction.Remove("Rules", appId) && transaction.commit() ? Change::Done
                                                                      : Change::NotWritten;
}

AppProfileFile::Change AppProfileFile::setDefaultProfile(int profile) {
    if (profile < 0 || profile > 5) {
        return Change::NotWritten;
    }
    return write("Options", "DefaultProfile", profile);
}

AppProfileFile::Change AppProfileFile::setEnabled(bool enabled) {
    return write("Options", "Enabled", enabled ? 1 : 0);
}

} // namespace oblen
