#include "tests/config/AssignmentFixture.h"

#include "settings/FactoryTables.h"
#include "settings/MacroFile.h"
#include "settings/ini/IniFile.h"

namespace oblen::test {

ProfileRecord factoryButtons() {
    ProfileRecord record;
    for (int j = 0; j < kButtonCount; ++j) {
        ButtonAssignment& button = record.buttons[j];
        button.ButtonID = static_cast<uint8_t>(j + 1);
        button.ButtonFunc = defaultButtonFunctions[j];
        button.LoopNumber = 1;
    }
    return record;
}

void fillLibrary(const MacroLibrary& library, const std::vector<LibraryMacro>& macros) {
    std::filesystem::create_directories(library.folder());
    IniFile index(library.indexPath());
    for (std::size_t slot = 0; slot < macros.size(); ++slot) {
        const LibraryMacro& macro = macros[slot];
        index.WriteText("MACRO_LIST", std::to_string(slot), macro.name);
        if (const auto path = library.macroPath(macro.name)) {
            MacroDefinition definition;
            definition.name = macro.name;
            definition.loopTime = macro.loopTime;
            MacroFile::write(definition, *path);
        }
    }
}

CapturedKeys combination(std::initializer_list<uint8_t> deviceCodes) {
    CapturedKeys keys;
    keys.keyCount = static_cast<int>(deviceCodes.size());
    keys.keyCode = *std::prev(deviceCodes.end());
    int step = 0;
    for (const uint8_t code : deviceCodes) {
        const int release = 2 * keys.keyCount - 1 - step;
        keys.sequence[3 * step] = code;
        keys.sequence[3 * step + 1] = 5;
        keys.sequence[3 * step + 2] = 0x80;
        keys.sequence[3 * release] = code;
        keys.sequence[3 * release + 1] = 5;
        ++step;
    }
    return keys;
}

} // namespace oblen::test
