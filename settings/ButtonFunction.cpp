#include "ButtonFunction.h"

#include <array>

namespace oblen {
namespace {

struct LabelRange {
    uint8_t first;
    uint8_t last;
    std::string_view section;
};

constexpr std::array<LabelRange, 6> kRangedSections{{
    {17, 24, "BASIC"},
    {25, 38, "ADVANCED"},
    {39, 46, "MEDIA"},
    {47, 49, "DPI"},
    {50, 51, "RATE"},
    {52, 54, "SCROLL"},
}};

constexpr std::array<uint8_t, 12> kFunctionStringCodes{1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 16, 100};

} // namespace

std::optional<FunctionLabelKey> functionLabelKey(uint8_t code) {
    for (const uint8_t plain : kFunctionStringCodes) {
        if (code == plain) {
            return FunctionLabelKey{"FUNCTION_STRING", code};
        }
    }
    for (const auto& range : kRangedSections) {
        if (code >= range.first && code <= range.last) {
            return FunctionLabelKey{range.section, code - range.first + 1};
        }
    }
    return std::nullopt;
}

bool isHostFunction(uint8_t code) {
    return code >= static_cast<uint8_t>(ButtonFunction::BasicFirst) &&
           code <= static_cast<uint8_t>(ButtonFunction::MailProgram);
}

} // namespace oblen
