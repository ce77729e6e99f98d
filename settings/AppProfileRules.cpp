#include "settings/AppProfileRules.h"

#include <algorithm>

namespace oblen {
namespace {

constexpr std::string_view kRules = "Rules";
constexpr std::string_view kOptions = "Options";
constexpr std::size_t kMaxAppIdLength = 255;

// The value as a number from low to high, written as the files write numbers; nothing else.
std::optional<int> numberIn(std::string_view value, int low, int high) {
    if (value.size() != 1 || value[0] < '0' || value[0] > '9') {
        return std::nullopt;
    }
    const int number = value[0] - '0';
    return number >= low && number <= high ? std::optional(number) : std::nullopt;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) == lower(y);
    });
}

// An option's value, or its default with a line in problems when it is there but unusable.
int option(const IniDocument& document, std::string_view key, int high, int fallback,
           std::vector<std::string>* problems) {
    const auto value = document.value(kOptions, key);
    if (!value) {
        return fallback;
    }
    if (const auto number = numberIn(*value, 0, high)) {
        return *number;
    }
    if (problems != nullptr) {
        problems->push_back(std::string(AppProfileRules::kFileName) + ": [Options] " +
                            std::string(key) + " must be 0-" + std::to_string(high) + "; ignored");
    }
    return fallback;
}

} // namespace

std::filesystem::path AppProfileRules::pathIn(const std::filesystem::path& dataFolder) {
    return dataFolder / kFileName;
}

AppProfileRules AppProfileRules::read(const IniDocument& document,
                                      std::vector<std::string>* problems) {
    AppProfileRules result;
    result.m_enabled = option(document, "Enabled", 1, 0, problems) == 1;
    result.m_defaultProfile = option(document, "DefaultProfile", 5, 0, problems);
    for (const auto& [key, value] : document.entries(kRules)) {
        const auto profile = numberIn(value, 1, 5);
        if (isValidAppId(key) && profile) {
            result.m_rules.push_back({std::string(key), *profile});
        } else if (problems != nullptr) {
            // The key is told only when it is a valid id: it came from the file.
            problems->push_back(std::string(kFileName) + ": [Rules] " +
                                (isValidAppId(key)
                                     ? std::string(key) + " must be 1-5"
                                     : std::string("a key that is no application id")) +
                                "; ignored");
        }
    }
    return result;
}

std::optional<int> AppProfileRules::profileFor(std::string_view appId,
                                               std::string_view instance) const {
    // The id first: a rule for the instance part is only the second choice.
    for (const std::string_view name : {appId, instance}) {
        const auto rule = std::ranges::find_if(
            m_rules, [&](const AppRule& r) { return sameIgnoringCase(r.appId, name); });
        if (!name.empty() && rule != m_rules.end()) {
            return rule->profile;
        }
    }
    return m_defaultProfile > 0 ? std::optional(m_defaultProfile) : std::nullopt;
}

bool isValidAppId(std::string_view appId) {
    if (appId.empty() || appId.size() > kMaxAppIdLength || appId.front() == ' ' ||
        appId.back() == ' ') {
        return false;
    }
    return std::ranges::all_of(appId, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("._-+:@ ").find(c) != std::string_view::npos;
    });
}

} // namespace oblen
