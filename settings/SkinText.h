#pragma once

#include "settings/ini/WatchedIniFile.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace oblen {

// The user-visible texts installed with the programs: captions and messages in skins.ini,
// button-function labels in general.ini. Each lookup reads the file as it is now, so a text
// changed while a program runs shows at the next lookup; anything missing is empty.
class SkinText {
  public:
    explicit SkinText(const std::filesystem::path& installFolder);

    // skins.ini, section and decimal key.
    std::string text(std::string_view section, int number) const;
    // general.ini, the label of a button-function code.
    std::string functionLabel(int code) const;
    // general.ini, section and decimal key (the menus' own entries, such as "MACRO" 1).
    std::string menuText(std::string_view section, int number) const;

    const std::filesystem::path& skinFile() const { return m_skin.path(); }
    const std::filesystem::path& functionFile() const { return m_functions.path(); }

  private:
    // A window looks up a hundred texts as it is built; each file is read once for them all.
    mutable WatchedIniFile m_skin;
    mutable WatchedIniFile m_functions;
};

} // namespace oblen
