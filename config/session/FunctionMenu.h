#pragma once

#include "settings/ButtonFunction.h"
#include "settings/MacroLibrary.h"
#include "settings/SkinText.h"

#include <string>
#include <vector>

namespace oblen {

// The functions a button row's menu offers, without any widget: each entry's text and the
// identifier it reports, and the entries of the sub-menus behind some of them. An entry's
// identifier is the function code it stands for; the macro sub-menu's entries are the
// library's slots, behind one entry that opens the macro editor.
struct FunctionMenu {
    struct SubEntry {
        std::string text;
        int id = 0;

        bool operator==(const SubEntry&) const = default;
    };
    struct Entry {
        std::string text;
        int id = 0;
        std::vector<SubEntry> subEntries;

        bool operator==(const Entry&) const = default;
    };

    // The identifier of the macro entry and of the sub-entry that opens the macro editor.
    static constexpr int kMacroId = functionCode(ButtonFunction::Macro);

    // The seven buttons' menu: 17 entries, six of them opening a sub-menu; the macro sub-menu
    // lists the library's macros as the library is now.
    static FunctionMenu full(const SkinText& texts, const MacroLibrary& library);
    // The wheel steps' menu: 11 entries, none with a sub-menu.
    static FunctionMenu wheel(const SkinText& texts);

    std::vector<Entry> entries;
};

} // namespace oblen
