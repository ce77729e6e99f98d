#pragma once

#include "settings/ini/IniDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oblen {

// One rule of AppProfiles.ini: the application id as the desktop reports it, and the profile
// (1-5) the mouse takes while that application has the focus.
struct AppRule {
    std::string appId;
    int profile = 0;

    bool operator==(const AppRule&) const = default;
};

// The rules that make the mouse's profile follow the focused application, as AppProfiles.ini
// in the data folder holds them: [Rules] one key per application id with its profile;
// [Options] Enabled (0 or 1) and DefaultProfile (1-5 for the applications without a rule, or
// 0 to stay on the profile the mouse has). A value out of range counts as missing.
class AppProfileRules {
  public:
    static constexpr std::string_view kFileName = "AppProfiles.ini";
    static std::filesystem::path pathIn(const std::filesystem::path& dataFolder);

    // The rules a document holds; what it holds that cannot be used is ignored and told in
    // problems, one line per key.
    static AppProfileRules read(const IniDocument& document,
                                std::vector<std::string>* problems = nullptr);

    bool enabled() const { return m_enabled; }
    // 1-5, or 0: stay.
    int defaultProfile() const { return m_defaultProfile; }
    const std::vector<AppRule>& rules() const { return m_rules; }

    // The profile (1-5) for an application, by its id or (on X11) the instance part of its
    // WM_CLASS, without regard to case; the default profile when no rule names it; nothing
    // when the default is to stay.
    std::optional<int> profileFor(std::string_view appId, std::string_view instance = {}) const;

  private:
    bool m_enabled = false;
    int m_defaultProfile = 0;
    std::vector<AppRule> m_rules;
};

// Whether a text can be an application id: 1-255 printable ASCII characters of those that
// desktops use in ids and window classes (letters, digits, . _ - + : @ and inner spaces).
// Anything else is refused before it reaches a file, a log or a rule.
bool isValidAppId(std::string_view appId);

} // namespace oblen
