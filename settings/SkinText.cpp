#include "SkinText.h"

#include "ButtonFunction.h"
#include "IniFile.h"

namespace oblen {

SkinText::SkinText(const std::filesystem::path& installFolder) {
    const auto strings = installFolder / "images" / "0409" / "strings";
    m_skinFile = strings / "skins.ini";
    m_functionFile = strings / "general.ini";
}

std::string SkinText::text(std::string_view section, int number) const {
    return IniFile(m_skinFile).ReadText(section, std::to_string(number), "");
}

std::string SkinText::menuText(std::string_view section, int number) const {
    return IniFile(m_functionFile).ReadText(section, std::to_string(number), "");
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
