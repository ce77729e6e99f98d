#include "settings/NoticeSettings.h"

#include "settings/ini/IniFile.h"

namespace oblen {
namespace {
constexpr std::string_view kNoticesSection = "Notices";
constexpr std::string_view kMouseChanges = "MouseChanges";
} // namespace

NoticeSettings::NoticeSettings(const std::filesystem::path& dataFolder)
    : m_file(path(dataFolder)) {}

std::filesystem::path NoticeSettings::path(const std::filesystem::path& dataFolder) {
    return dataFolder / "Notices.ini";
}

bool NoticeSettings::mouseChanges() {
    return m_file.document().ReadInt(kNoticesSection, kMouseChanges, 1) != 0;
}

bool NoticeSettings::setMouseChanges(bool shown) {
    return IniFile(m_file.path()).WriteInt(kNoticesSection, kMouseChanges, shown ? 1 : 0);
}

} // namespace oblen
