#pragma once

#include "config/session/KeyCaptureState.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileRecord.h"
#include "tests/support/TempDir.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace oblen::test {

// A profile with the factory functions on its nine buttons (button j numbered j + 1, one
// repeat, no keys), and a data folder whose macro library holds the given macros in slots
// 0, 1, ... (an empty name leaves its slot free), each with its repeat count.
struct LibraryMacro {
    std::string name;
    int loopTime = 1;
};

ProfileRecord factoryButtons();
void fillLibrary(const MacroLibrary& library, const std::vector<LibraryMacro>& macros);

// A combination as the key dialog returns it: the keys' presses in order, then their
// releases in reverse.
CapturedKeys combination(std::initializer_list<uint8_t> deviceCodes);

} // namespace oblen::test
