// Arbitrary bytes as a macro file and as the library index: every reader the programs use on
// them must neither crash nor build a path from a name that is no plain file name.
#include "settings/FileIo.h"
#include "settings/FileLock.h"
#include "settings/MacroFile.h"
#include "settings/MacroLibrary.h"
#include "settings/MacroName.h"
#include "settings/ini/IniDocument.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "macro-fuzz-XXXXXX").string();
        std::filesystem::path made = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(made / "MacroDB");
        // A library whose slot 0 always names "fuzz", for the read-back.
        std::filesystem::create_directories(made / "readback" / "MacroDB");
        oblen::MacroLibrary(made / "readback").rewrite({"fuzz"});
        return made;
    }();
    return dir;
}

void store(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    oblen::FileLock lock(path);
    oblen::replaceFileAtomically(path, std::string(reinterpret_cast<const char*>(data), size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace oblen;
    const auto& dir = scratch();
    MacroLibrary library(dir);

    // The same bytes serve as the index and as the file of every name it lists.
    store(library.indexPath(), data, size);
    for (const auto& name : library.names()) {
        const auto path = library.macroPath(name);
        if (path && path->parent_path() != library.folder()) {
            std::abort(); // a listed name escaped the library folder
        }
    }
    for (int slot = 0; slot < MacroLibrary::kDeviceSlots; ++slot) {
        const auto upload = library.uploadData(slot);
        (void)upload;
    }

    const auto macroPath = library.folder() / "fuzz.QLMACRO";
    store(macroPath, data, size);
    MacroDefinition macro;
    MacroFile::read(macro, macroPath);
    (void)macro.repeat();
    const MacroDefinition editor = MacroFile::loadForEditor(macroPath, macro.events);
    if (editor.count < 0 || editor.count > kMacroMaxSteps) {
        std::abort();
    }
    (void)library.playbackFor("fuzz");

    // A read-back rewrites the steps of whatever file the slot's name has and keeps the
    // settings the mouse does not hold.
    MacroLibrary readBack(scratch() / "readback");
    const auto readBackPath = *readBack.macroPath("fuzz");
    store(readBackPath, data, size);
    MacroDefinition before;
    MacroFile::read(before, readBackPath);
    MacroBlock block{};
    std::copy_n(data, std::min(size, block.size()), block.begin());
    const int count = 1 + (size > 0 ? data[0] % kMacroMaxSteps : 0);
    if (!readBack.storeReadBack(0, block, count)) {
        std::abort();
    }
    MacroDefinition after;
    MacroFile::read(after, readBackPath);
    if (after.count != count || after.events != block || after.loopTime != before.loopTime ||
        after.loopType != before.loopType || after.delayType != before.delayType) {
        std::abort();
    }
    return 0;
}
