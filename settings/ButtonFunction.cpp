#include "settings/ButtonFunction.h"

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

} // namespace

std::optional<FunctionLabelKey> functionLabelKey(uint8_t code) {
    // Codes 1-16 and 100 are labelled by their own number, the unassigned 8-11 and 15 too.
    if (inFunctionRange(code, ButtonFunction::LeftButton, ButtonFunction::NoFunction) ||
        code == functionCode(ButtonFunction::Macro)) {
        return FunctionLabelKey{"FUNCTION_STRING", code};
    }
    for (const auto& range : kRangedSections) {
        if (code >= range.first && code <= range.last) {
            return FunctionLabelKey{range.section, code - range.first + 1};
        }
    }
    return std::nullopt;
}

bool isAssignedFunction(uint8_t code) {
    const bool unassigned = (code >= 8 && code <= 11) || code == 15;
    return functionLabelKey(code).has_value() && !unassigned;
}

bool isHostFunction(uint8_t code) {
    return inFunctionRange(code, ButtonFunction::BasicFirst, ButtonFunction::MailProgram);
}

} // namespace oblen
