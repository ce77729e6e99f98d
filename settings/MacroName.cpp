#include "settings/MacroName.h"

#include "settings/TextEncoding.h"

namespace oblen {

MacroNameProblem checkMacroName(std::string_view name) {
    if (name.empty()) {
        return MacroNameProblem::Empty;
    }
    if (truncateUtf16Units(name, kMacroNameMaxLength).size() != name.size()) {
        return MacroNameProblem::TooLong;
    }
    if (name == "." || name == "..") {
        return MacroNameProblem::DotName;
    }
    for (const char c : name) {
        if (c == '/' || c == '\\') {
            return MacroNameProblem::Separator;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return MacroNameProblem::ControlCharacter;
        }
    }
    return MacroNameProblem::None;
}

std::string_view describe(MacroNameProblem problem) {
    switch (problem) {
    case MacroNameProblem::None:
        return "the macro name is valid";
    case MacroNameProblem::Empty:
        return "a macro name may not be empty";
    case MacroNameProblem::TooLong:
        return "a macro name may have at most 20 characters";
    case MacroNameProblem::DotName:
        return "a macro name may not be '.' or '..'";
    case MacroNameProblem::Separator:
        return "a macro name may not contain '/' or '\\'";
    case MacroNameProblem::ControlCharacter:
        return "a macro name may not contain control characters";
    }
    return {};
}

} // namespace oblen
