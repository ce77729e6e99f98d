#pragma once

#include <string_view>

namespace oblen {

inline constexpr std::size_t kMacroNameMaxLength = 20;

// A macro's name is also its file name, so only plain file names are accepted.
enum class MacroNameProblem { None, Empty, TooLong, DotName, Separator, ControlCharacter };

MacroNameProblem checkMacroName(std::string_view name);

// A sentence for users, e.g. "a macro name may not contain '/' or '\'".
std::string_view describe(MacroNameProblem problem);

} // namespace oblen
