#include "config/session/FunctionMenu.h"

#include <array>

namespace oblen {
namespace {

// The full menu's entries in order; a group opens the codes first ... last as its sub-menu.
struct FullEntry {
    int id;
    int first = 0;
    int last = -1;
};
constexpr std::array<FullEntry, 17> kFullEntries{{{1},
                                                  {2},
                                                  {3},
                                                  {4},
                                                  {5},
                                                  {6},
                                                  {7},
                                                  {8, 17, 24},
                                                  {9, 25, 38},
                                                  {10, 39, 46},
                                                  {FunctionMenu::kMacroId},
                                                  {12},
                                                  {13, 47, 49},
                                                  {14},
                                                  {15, 50, 51},
                                                  {54},
                                                  {16}}};

constexpr std::array<int, 11> kWheelEntries{52, 53, 43, 44, 4, 5, 1, 2, 3, 6, 7};

// general.ini [MACRO] 1: the macro sub-menu's entry that opens the editor.
constexpr const char* kMacroSection = "MACRO";
constexpr int kMacroEditorTextKey = 1;

} // namespace

FunctionMenu FunctionMenu::full(const SkinText& texts, const MacroLibrary& library) {
    FunctionMenu menu;
    for (const FullEntry& item : kFullEntries) {
        Entry entry{texts.functionLabel(item.id), item.id, {}};
        for (int code = item.first; code <= item.last; ++code) {
            entry.subEntries.push_back({texts.functionLabel(code), code});
        }
        if (item.id == kMacroId) {
            entry.subEntries.push_back(
                {texts.menuText(kMacroSection, kMacroEditorTextKey), kMacroId});
            for (int slot = 0; slot < MacroLibrary::kSlots; ++slot) {
                if (std::string name = library.nameInSlot(slot); !name.empty()) {
                    entry.subEntries.push_back({std::move(name), slot});
                }
            }
        }
        menu.entries.push_back(std::move(entry));
    }
    return menu;
}

FunctionMenu FunctionMenu::wheel(const SkinText& texts) {
    FunctionMenu menu;
    for (const int id : kWheelEntries) {
        menu.entries.push_back({texts.functionLabel(id), id, {}});
    }
    return menu;
}

} // namespace oblen
