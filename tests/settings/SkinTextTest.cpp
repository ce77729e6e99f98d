#include "settings/SkinText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

TEST(SkinText, LooksUpEveryTimeAndIsEmptyWhenMissing) {
    test::TempDir install;
    const SkinText texts(install.path());
    EXPECT_EQ(texts.text("General", 1), "");
    EXPECT_EQ(texts.functionLabel(1), "") << "no files installed";

    std::filesystem::create_directories(texts.skinFile().parent_path());
    test::writeText(texts.skinFile(),
                    "[General]\n1=Apply\n[BEACON]\n2=" + std::string(5000, 'x') + "\n");
    test::writeText(texts.functionFile(),
                    "[FUNCTION_STRING]\n1=Left button\n100=Macro\n[SCROLL]\n2=Scroll down\n");
    EXPECT_EQ(texts.text("general", 1), "Apply");
    EXPECT_EQ(texts.text("BEACON", 2).size(), 4095u);
    EXPECT_EQ(texts.functionLabel(53), "Scroll down");
    EXPECT_EQ(texts.functionLabel(100), "Macro");
    EXPECT_EQ(texts.functionLabel(0), "");
    EXPECT_EQ(texts.functionLabel(-3), "");
    EXPECT_EQ(texts.functionLabel(60), "");

    test::writeText(texts.skinFile(), "[General]\n1=Save\n");
    EXPECT_EQ(texts.text("General", 1), "Save") << "nothing is cached";
}

} // namespace
} // namespace oblen
