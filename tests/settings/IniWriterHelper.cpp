// A second process for the tests: writes profile files or keys so that the tests can kill it
// at random moments or race two of it against each other.
#include "settings/ProfileFile.h"
#include "settings/ini/IniFile.h"
#include "tests/settings/CrashSets.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "crash" && argc == 3) {
        const oblen::ProfileSet sets[2] = {oblen::test::crashSet(false),
                                           oblen::test::crashSet(true)};
        for (unsigned round = 1;; ++round) {
            oblen::ProfileFile::writeAll(sets[round % 2], argv[2]);
        }
    }
    if (mode == "keys" && argc == 5) {
        oblen::IniFile file(argv[2]);
        const int count = std::atoi(argv[4]);
        for (int k = 0; k < count; ++k) {
            if (!file.WriteInt("Race", std::string(argv[3]) + std::to_string(k), k)) {
                return 1;
            }
        }
        return 0;
    }
    std::fprintf(stderr, "usage: ini_writer_helper crash DIR | keys FILE PREFIX COUNT\n");
    return 2;
}
