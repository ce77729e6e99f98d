#include "settings/ini/WatchedIniFile.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace oblen {
namespace {

namespace fs = std::filesystem;

std::string caption(WatchedIniFile& file) {
    return file.document().ReadText("General", "1", "(none)");
}

// Every way the file can change between two looks is seen at the second look, including a new
// file of the same size put in its place, as editors and installers save.
TEST(WatchedIniFile, EveryChangeOnDiskIsSeenAtTheNextLook) {
    test::TempDir dir;
    const fs::path path = dir / "skins.ini";
    WatchedIniFile file(path);
    EXPECT_EQ(caption(file), "(none)") << "missing";

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    const Step steps[] = {
        {"created", [&] { test::writeText(path, "[General]\n1=Apply\n"); }, "Apply"},
        {"another file of the same size put in its place",
         [&] {
             test::writeText(dir / "new.ini", "[General]\n1=Saved\n");
             fs::rename(dir / "new.ini", path);
         },
         "Saved"},
        {"grown in place", [&] { test::writeText(path, "[General]\n1=Applied\n"); }, "Applied"},
        {"removed", [&] { fs::remove(path); }, "(none)"},
        {"back again", [&] { test::writeText(path, "[General]\n1=OK\n"); }, "OK"},
        {"unchanged", [] {}, "OK"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(caption(file), step.expected) << step.what;
    }
}

} // namespace
} // namespace oblen
