#include "settings/SkinText.h"

#include "settings/ButtonFunction.h"

namespace oblen {

namespace {

std::filesystem::path stringsFolder(const std::filesystem::path& installFolder) {
    return installFolder / "images" / "0409" / "strings";
}

} // namespace

SkinText::SkinText(const std::filesystem::path& installFolder)
    : m_skin(stringsFolder(installFolder) / "skins.ini"),
      m_functions(stringsFolder(installFolder) / "general.ini") {}

std::string SkinText::text(std::string_view section, int number) const {
    return m_skin.document().ReadText(section, std::to_string(number), "");
}

std::string SkinText::menuText(std::string_view section, int number) const {
    return m_functions.document().ReadText(section, std::to_string(number), "");
}

std::string SkinText::functionLabel(int code) const {
    if (code < 1 || code > 255) {
        return {};
    }
    const auto key = functionLabelKey(static_cast<uint8_t>(code));
    if (!key) {
        return {};
    }
    return menuText(key->section, key->key);
}

} // namespace oblen
