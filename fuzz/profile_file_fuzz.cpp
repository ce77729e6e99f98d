// Arbitrary bytes as a profile file: parsed, read into a prepared set, repaired, written
// back and read again. The second read must give what was written.
#include "settings/ProfileFile.h"
#include "settings/ProfileSet.h"
#include "settings/ini/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace oblen;
    const auto document =
        IniDocument::parse(std::span(reinterpret_cast<const std::byte*>(data), size));
    const int index = size > 0 ? data[0] % kProfileCount : 0;

    ProfileSet loading;
    PrepareProfileSet(loading);
    ProfileFile::readProfileKeys(document, loading, index);
    ProfileSet live;
    RepairProfileSet(loading, live);

    IniDocument rewritten = document;
    ProfileFile::writeProfileKeys(rewritten, live, index);
    ProfileSet again;
    PrepareProfileSet(again);
    ProfileFile::readProfileKeys(IniDocument::parse(rewritten.serialize()), again, index);
    again.GroupID = live.GroupID;
    if (!(again.profiles[index] == live.profiles[index])) {
        std::abort();
    }
    return 0;
}
