#include "settings/Folders.h"
#include "settings/SharedFlags.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using test::TempHome;
using test::writeText;
namespace fs = std::filesystem;

TEST(Folders, DataFolderLiesInTheDocumentsFolder) {
    TempHome home;
    const Folders folders = Folders::find();
    EXPECT_EQ(folders.DataFolder, home.home() / "Documents" / "Oblen KX7 Gaming Mouse");
    EXPECT_TRUE(fs::is_directory(home.home() / "Documents")) << "created like the documents folder";
    EXPECT_FALSE(fs::exists(folders.DataFolder)) << "the data folder is the agent's to make";
    EXPECT_EQ(folders.InstallFolder, fs::read_symlink("/proc/self/exe").parent_path());
}

TEST(Folders, DocumentsFolderComesFromUserDirs) {
    TempHome home;
    fs::create_directories(home.home() / ".config");
    const std::pair<std::string, fs::path> cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home.home() / "Dokumente"},
        {"# c\nXDG_DOCUMENTS_DIR=\"" + (home.home() / "abs docs").string() + "\"\n",
         home.home() / "abs docs"},
        {"XDG_DOCUMENTS_DIR=relative\n", home.home() / "Documents"},
    };
    for (const auto& [content, expected] : cases) {
        writeText(home.home() / ".config" / "user-dirs.dirs", content);
        EXPECT_EQ(documentsFolder(), expected) << content;
    }
}

TEST(Folders, WithoutADocumentsFolderDataGoesToTheInstallFolder) {
    TempHome home;
    ::setenv("HOME", "/proc/no-such-home", 1);
    const Folders folders = Folders::find();
    EXPECT_EQ(folders.DataFolder, folders.InstallFolder);
}

TEST(Folders, PreparingTheDataFolder) {
    struct Case {
        const char* name;
        bool dataFolderExists;
        bool firstProfileExists;
        bool macroDbAfter;
    };
    const Case cases[] = {
        {"FirstRun", false, false, true},
        // A data folder left without MacroDB gets it, so that macros and flags can be saved.
        {"FolderWithoutMacroDb", true, false, true},
        {"ProfilesPresent", true, true, false},
    };
    for (const auto& c : cases) {
        TempHome home;
        const fs::path data = Folders::find().DataFolder;
        if (c.dataFolderExists) {
            fs::create_directories(data);
        }
        if (c.firstProfileExists) {
            writeText(data / "KPProfile1.pfd", "[GROUP0]\n");
        }
        prepareDataFolder(data);
        EXPECT_TRUE(fs::is_directory(data)) << c.name;
        EXPECT_EQ(fs::is_directory(data / "MacroDB"), c.macroDbAfter) << c.name;
    }
}

TEST(SharedFlags, DefaultToZeroAndKeepTheirSection) {
    TempHome home;
    const fs::path data = Folders::find().DataFolder;
    prepareDataFolder(data);
    SharedFlags flags(data);
    EXPECT_FALSE(flags.device());
    EXPECT_FALSE(flags.firstOpen());
    EXPECT_TRUE(flags.setDevice(true));
    EXPECT_TRUE(flags.setFirstOpen(true));
    EXPECT_TRUE(flags.device());
    EXPECT_TRUE(flags.firstOpen());
    EXPECT_TRUE(flags.setDevice(false));
    EXPECT_FALSE(flags.device());
    EXPECT_EQ(test::readText(data / "MacroDB" / "MacroSet.QLDB"),
              "[Setting]\nDevice=0\nFirstOpen=1\n");
}

// The connection flag is what the configuration program goes by, so a write of it that fails
// (the folder gone, an index too large to read, a folder in the index's place) is logged.
TEST(SharedFlags, AFailedDeviceWriteIsLogged) {
    TempHome home;
    const fs::path data = Folders::find().DataFolder;
    const fs::path index = SharedFlags::indexPath(data);
    struct Case {
        const char* what;
        void (*make)(const fs::path& index);
    };
    const Case cases[] = {
        {"no MacroDB folder", [](const fs::path&) {}},
        {"index over the size limit",
         [](const fs::path& index) {
             fs::create_directories(index.parent_path());
             writeText(index, "[Setting]\nDevice=0\n");
             fs::resize_file(index, 2 << 20);
         }},
        {"a folder in the index's place",
         [](const fs::path& index) { fs::create_directories(index); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(data);
        fs::create_directories(data);
        c.make(index);
        for (const bool open : {true, false}) {
            testing::internal::CaptureStderr();
            EXPECT_FALSE(SharedFlags(data).setDevice(open)) << c.what;
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find("\"Device\""), std::string::npos) << c.what << ": " << log;
            EXPECT_NE(log.find(index.string()), std::string::npos) << c.what << ": " << log;
        }
    }
}

} // namespace
} // namespace oblen
