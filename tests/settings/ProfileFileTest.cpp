#include "settings/ProfileFile.h"
#include "settings/FactoryTables.h"
#include "settings/ini/IniDocument.h"
#include "settings/ini/IniFile.h"
#include "tests/settings/CrashSets.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace oblen {
namespace {

using test::readText;
using test::TempDir;
using test::writeText;

const std::filesystem::path kGolden =
    std::filesystem::path(OBLEN_TEST_DATA) / "KPProfile1.golden.pfd";

ProfileSet factorySet() {
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    set.profiles[0].Group = 1;
    return set;
}

ProfileSet loadFrom(const std::filesystem::path& folder) {
    ProfileSet set;
    ProfileFile::load(set, folder);
    return set;
}

ProfileSet readRaw(const std::filesystem::path& folder) {
    ProfileSet set;
    PrepareProfileSet(set);
    ProfileFile::readAll(set, folder);
    return set;
}

std::string toUtf16LeWithCrlf(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (const char c : text) {
        if (c == '\n') {
            out += std::string("\r\0", 2);
        }
        out += c;
        out += '\0';
    }
    return out;
}

TEST(ProfileFile, FactoryProfileMatchesTheGoldenFileByteForByte) {
    TempDir dir;
    ASSERT_TRUE(ProfileFile::writeAll(factorySet(), dir.path()));
    EXPECT_EQ(readText(ProfileFile::path(dir.path(), 0)), readText(kGolden));
}

TEST(ProfileFile, WritingIntoAnEmptyFolderCreatesAllFilesAndSections) {
    TempDir dir;
    ASSERT_TRUE(ProfileFile::writeAll(factorySet(), dir.path()));
    for (int i = 0; i < kProfileCount; ++i) {
        const auto path = dir / ("KPProfile" + std::to_string(i + 1) + ".pfd");
        ASSERT_TRUE(std::filesystem::exists(path));
        const auto doc = IniDocument::load(path);
        EXPECT_TRUE(doc.hasSection("GROUP" + std::to_string(i)));
        for (int n = 1; n <= kButtonCount; ++n) {
            const std::string name = "ButtonAssigned" + std::to_string(i) + "_" + std::to_string(n);
            EXPECT_TRUE(doc.hasSection(name)) << name;
            EXPECT_TRUE(doc.value("GROUP" + std::to_string(i), name)) << name;
        }
    }
}

TEST(ProfileFile, LoadingFromNoFilesGivesTheDefaultsAfterRepair) {
    TempDir dir;
    const ProfileSet set = loadFrom(dir.path());
    EXPECT_EQ(set.GroupID, 0);
    for (int i = 0; i < kProfileCount; ++i) {
        const auto& r = set.profiles[i];
        EXPECT_EQ(r.Group, i == 0 ? 1 : 0);
        EXPECT_EQ(r.PollingRate, 1);
        EXPECT_EQ(r.DoubleClickSpeed, 5);
        EXPECT_EQ(r.WheelScrollLines, 1);
        EXPECT_EQ(r.UniversalScrollEnabled, 0);
        EXPECT_EQ(r.MouseSensitivity, 10);
        EXPECT_EQ(r.Acceleration, 1);
        EXPECT_EQ(r.OFASensitivity, 10);
        EXPECT_EQ(r.MouseSpeedX, 10);
        EXPECT_EQ(r.MouseSpeedY, 10);
        EXPECT_EQ(r.LedMode1, -1);
        EXPECT_EQ(r.LedState1, 2);
        EXPECT_EQ(r.BreathState1, 8);
        EXPECT_EQ(r.FlashState1, 5);
        EXPECT_EQ(r.LedColor, (std::array<int32_t, 8>{})) << "colours default to 0, not -1";
        EXPECT_EQ(r.ANGLE, 0);
        EXPECT_EQ(r.LIFT, 3);
        EXPECT_EQ(r.DPI, i);
        EXPECT_EQ(r.DPICurrentX, 14);
        EXPECT_EQ(r.DPICurrentY, 14);
        EXPECT_EQ(r.DPIStageNum, 5);
        const std::array<DpiStage, 6> stages{{{1, 4, 4, 1},
                                              {1, 9, 9, 1},
                                              {1, 19, 19, 1},
                                              {1, 29, 29, 1},
                                              {1, 61, 61, 1},
                                              {1, 0, 0, 1}}};
        EXPECT_EQ(r.DPIStageValue, stages);
        EXPECT_EQ(r.LEDSTATE_INFO, (std::array<LedModeState, 7>{}));
        for (int n = 0; n < kButtonCount; ++n) {
            const auto& b = r.buttons[n];
            EXPECT_EQ(b.ButtonFunc, defaultButtonFunctions[n]);
            EXPECT_EQ(b.ButtonID, 0xFF);
            EXPECT_EQ(b.LoopNumber, 0xFF);
            EXPECT_EQ(b.KeyNumber, 0xFF);
            EXPECT_EQ(b.KeyData, KeyDataBlock{});
            EXPECT_TRUE(b.MacroName.empty());
        }
    }
}

TEST(ProfileFile, RandomSetsRoundTripThroughTheFiles) {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int32_t> anyInt;
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 20; ++round) {
        ProfileSet set;
        set.GroupID = anyInt(random);
        for (auto& r : set.profiles) {
            for (int32_t* field : {&r.Group,
                                   &r.PollingRate,
                                   &r.DoubleClickSpeed,
                                   &r.WheelScrollLines,
                                   &r.UniversalScrollEnabled,
                                   &r.MouseSensitivity,
                                   &r.Acceleration,
                                   &r.XYSensitivityEnabled,
                                   &r.OFASensitivity,
                                   &r.MouseSpeedX,
                                   &r.MouseSpeedY,
                                   &r.LedMode1,
                                   &r.LedState1,
                                   &r.BreathState1,
                                   &r.FlashState1,
                                   &r.ANGLE,
                                   &r.LIFT,
                                   &r.DPI,
                                   &r.DPICurrentX,
                                   &r.DPICurrentY,
                                   &r.DPIStageNum}) {
                *field = anyInt(random);
            }
            for (auto& c : r.LedColor) {
                c = anyInt(random);
            }
            for (auto& s : r.DPIStageValue) {
                s = DpiStage{anyInt(random), anyInt(random), anyInt(random), anyInt(random)};
            }
            for (auto& l : r.LEDSTATE_INFO) {
                l = LedModeState{anyInt(random), anyInt(random)};
            }
            for (auto& b : r.buttons) {
                b.ButtonID = static_cast<uint8_t>(anyByte(random));
                b.ButtonFunc = static_cast<uint8_t>(anyByte(random));
                b.LoopNumber = static_cast<uint8_t>(anyByte(random));
                b.KeyNumber = static_cast<uint8_t>(anyByte(random));
                for (auto& k : b.KeyData) {
                    k = static_cast<uint8_t>(anyByte(random));
                }
                b.MacroName = "M\xC3\xA4kro " + std::to_string(anyByte(random));
            }
        }
        TempDir dir;
        ASSERT_TRUE(ProfileFile::writeAll(set, dir.path()));
        EXPECT_EQ(readRaw(dir.path()), set) << "round " << round;
    }
}

TEST(ProfileFile, ReadersApplyTheValueRules) {
    TempDir dir;
    ASSERT_TRUE(ProfileFile::writeAll(factorySet(), dir.path()));
    const auto path = ProfileFile::path(dir.path(), 2);
    std::string text = readText(path);
    const auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("[ButtonAssigned2_1]\nButtonID=1\nButtonFunc=1",
            "[ButtonAssigned2_1]\nButtonID=-1\nButtonFunc=300");
    replace("Acceleration=1", "acceleration=3");
    replace("MouseSpeedX=10", "MouseSpeedX=7junk");
    replace("[ButtonAssigned2_2]\nButtonID=2", "[ButtonAssigned2_2]\nButtonID=258");
    const std::string longName(300, 'n');
    replace("[ButtonAssigned2_3]\nButtonID=3\nButtonFunc=3\nLoopNumber=1\nKeyNumber=0\nMacroName=",
            "[ButtonAssigned2_3]\nButtonID=3\nButtonFunc=3\nLoopNumber=1\nKeyNumber=0\nMacroName=" +
                longName);
    // One hex digit of the stages changed: the checksum fails and the block is not taken.
    const auto stages = text.find("DPIStageValue=01");
    ASSERT_NE(stages, std::string::npos);
    text[stages + 15] = '2';
    writeText(path, text);

    const ProfileSet raw = readRaw(dir.path());
    const auto& r = raw.profiles[2];
    EXPECT_EQ(r.buttons[0].ButtonFunc, 44) << "300 modulo 256";
    EXPECT_EQ(r.buttons[0].ButtonID, 0xFF);
    EXPECT_EQ(r.buttons[1].ButtonID, 2);
    EXPECT_EQ(r.Acceleration, 3);
    EXPECT_EQ(r.MouseSpeedX, 7);
    EXPECT_EQ(r.buttons[2].MacroName, longName.substr(0, 259));
    EXPECT_EQ(r.DPIStageValue, (std::array<DpiStage, 6>{})) << "prepared zeros kept";

    const ProfileSet loaded = loadFrom(dir.path());
    EXPECT_EQ(loaded.profiles[2].DPIStageValue[1], (DpiStage{1, 9, 9, 1})) << "then repaired";
}

TEST(ProfileFile, MissingFifthFileMakesTheFirstProfileActive) {
    TempDir dir;
    ProfileSet set = factorySet();
    set.GroupID = 3;
    ASSERT_TRUE(ProfileFile::writeAll(set, dir.path()));
    EXPECT_EQ(loadFrom(dir.path()).GroupID, 3);
    std::filesystem::remove(ProfileFile::path(dir.path(), 4));
    EXPECT_EQ(readRaw(dir.path()).GroupID, -1);
    EXPECT_EQ(loadFrom(dir.path()).GroupID, 0);
}

TEST(ProfileFile, ReadsFilesWrittenOnWindows) {
    TempDir dir;
    ASSERT_TRUE(ProfileFile::writeAll(factorySet(), dir.path()));
    const ProfileSet expected = readRaw(dir.path());
    const std::string golden = readText(ProfileFile::path(dir.path(), 0));
    std::string crlf;
    for (const char c : golden) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    for (const std::string& content : {crlf, toUtf16LeWithCrlf(golden), "\xEF\xBB\xBF" + golden}) {
        writeText(ProfileFile::path(dir.path(), 0), content);
        EXPECT_EQ(readRaw(dir.path()), expected);
    }
}

TEST(ProfileFile, ExportImportKeepsWhatTheExportLeavesOut) {
    TempDir dir;
    const auto file = dir / "mine.pfd";
    const ProfileSet second = test::crashSet(true);
    ASSERT_TRUE(ProfileFile::exportProfile(second.profiles[0], file));
    const auto exported = IniDocument::load(file);
    EXPECT_TRUE(exported.hasSection("GROUP"));
    EXPECT_TRUE(exported.hasSection("ButtonAssigned_9"));
    EXPECT_TRUE(exported.value("GROUP", "ButtonAssigned_9"));
    EXPECT_FALSE(exported.value("GROUP", "GroupID"));
    EXPECT_FALSE(exported.value("GROUP", "LEDSTATE_INFO"));
    EXPECT_FALSE(exported.value("ButtonAssigned_1", "LoopNumber"));

    ProfileSet target = factorySet();
    target.GroupID = 1;
    ProfileRecord& record = target.profiles[2];
    const auto ledBefore = record.LEDSTATE_INFO;
    ASSERT_EQ(ProfileFile::importProfile(record, file), ProfileFile::ImportResult::Imported);
    EXPECT_EQ(target.GroupID, 1);
    EXPECT_EQ(record.LEDSTATE_INFO, ledBefore);
    EXPECT_EQ(record.buttons[4].LoopNumber, 1);
    EXPECT_EQ(record.PollingRate, 8);
    EXPECT_EQ(record.DPIStageValue, second.profiles[0].DPIStageValue);
    EXPECT_EQ(record.buttons[4].MacroName, "Second");
    EXPECT_EQ(record.buttons[4].KeyData, second.profiles[0].buttons[4].KeyData);
}

TEST(ProfileFile, ExportReplacesAnOlderFileWholeAndLeavesNothingBesideIt) {
    TempDir dir;
    const auto file = dir / "mine.pfd";
    writeText(file, "[GROUP]\nStale=1\n[Unrelated]\nA=1\n");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(ProfileFile::exportProfile(factorySet().profiles[0], file));
    const auto doc = IniDocument::load(file);
    EXPECT_FALSE(doc.hasSection("Unrelated"));
    EXPECT_FALSE(doc.value("GROUP", "Stale"));
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
    // The user's folder gets the exported file and no lock or temporary file of ours.
    ASSERT_TRUE(ProfileFile::exportProfile(factorySet().profiles[1], dir / "new.pfd"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"mine.pfd", "new.pfd"}));
}

TEST(ProfileFile, ImportTakesReadersDefaultsForMissingKeysAndRefusesOtherFiles) {
    TempDir dir;
    ProfileRecord record = factorySet().profiles[1];
    const ProfileRecord before = record;
    ReadFailure failure;
    EXPECT_EQ(ProfileFile::importProfile(record, dir / "absent.pfd", &failure),
              ProfileFile::ImportResult::Unreadable);
    EXPECT_EQ(failure.kind, ReadFailure::Kind::Missing);
    EXPECT_EQ(ProfileFile::importProfile(record, "/dev/zero", &failure),
              ProfileFile::ImportResult::Unreadable);
    EXPECT_EQ(failure.kind, ReadFailure::Kind::NotARegularFile);
    writeText(dir / "other.ini", "[Something]\nA=1\n");
    EXPECT_EQ(ProfileFile::importProfile(record, dir / "other.ini"),
              ProfileFile::ImportResult::NotAProfile);
    EXPECT_EQ(record, before);

    writeText(dir / "sparse.pfd", "[group]\nPollingRate=2\n");
    ASSERT_EQ(ProfileFile::importProfile(record, dir / "sparse.pfd"),
              ProfileFile::ImportResult::Imported);
    EXPECT_EQ(record.PollingRate, 2);
    EXPECT_EQ(record.MouseSensitivity, -1);
    EXPECT_EQ(record.LedColor[0], 0);
    EXPECT_EQ(record.buttons[0].ButtonFunc, 0xFF);
    EXPECT_EQ(record.DPIStageValue, before.DPIStageValue) << "missing blocks are left alone";
}

TEST(ProfileFile, PartialWritersTouchOnlyTheirKeys) {
    TempDir dir;
    const ProfileSet first = factorySet();
    ProfileSet second = test::crashSet(true);
    ASSERT_TRUE(ProfileFile::writeAll(first, dir.path()));
    ASSERT_TRUE(ProfileFile::writeLighting(second, dir.path()));
    ProfileSet read = readRaw(dir.path());
    for (int i = 0; i < kProfileCount; ++i) {
        ProfileRecord expected = first.profiles[i];
        const ProfileRecord& lit = second.profiles[i];
        expected.LedMode1 = lit.LedMode1;
        expected.LedState1 = lit.LedState1;
        expected.FlashState1 = lit.FlashState1;
        expected.BreathState1 = lit.BreathState1;
        expected.LedColor = lit.LedColor;
        expected.LEDSTATE_INFO = lit.LEDSTATE_INFO;
        EXPECT_EQ(read.profiles[i], expected) << "profile " << i + 1;
    }
    ASSERT_TRUE(ProfileFile::writePointerSpeed(second, dir.path()));
    read = readRaw(dir.path());
    EXPECT_EQ(read.profiles[4].MouseSensitivity, 17);
    EXPECT_EQ(read.profiles[4].PollingRate, 1);
}

// A profile file that is there but cannot be read as one loads as defaults, as a missing one
// does, but not silently: the loader names the first such file and why.
TEST(ProfileFile, LoadingNamesAFileItCannotRead) {
    std::string noise(4096, '\0');
    std::mt19937 random(29);
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<char>(random()); });
    enum class Make { Text, Oversized, Folder };
    struct Case {
        const char* what;
        Make make;
        std::string text;
        const char* reason; // nothing when the file reads
    };
    const Case cases[] = {
        {"random bytes", Make::Text, noise, "not a profile file"},
        {"another INI file", Make::Text, "[Shopping]\nmilk=1\n", "not a profile file"},
        {"an empty file", Make::Text, "", "not a profile file"},
        {"over the size limit", Make::Oversized, "[GROUP2]\nPollingRate=8\n", "larger than 1 MiB"},
        {"a folder", Make::Folder, "", "not a regular file"},
        {"only a button of the profile", Make::Text, "[ButtonAssigned2_4]\nButtonFunc=17\n",
         nullptr},
    };
    const ProfileSet written = test::crashSet(true);
    ProfileSet expected;
    {
        TempDir reference;
        ASSERT_TRUE(ProfileFile::writeAll(written, reference.path()));
        std::filesystem::remove(ProfileFile::path(reference.path(), 2));
        EXPECT_FALSE(ProfileFile::load(expected, reference.path())) << "a missing file reads";
    }
    for (const Case& c : cases) {
        TempDir dir;
        ASSERT_TRUE(ProfileFile::writeAll(written, dir.path()));
        const auto file = ProfileFile::path(dir.path(), 2);
        std::filesystem::remove(file);
        switch (c.make) {
        case Make::Text:
            writeText(file, c.text);
            break;
        case Make::Oversized:
            writeText(file, c.text);
            std::filesystem::resize_file(file, kMaxFileBytes + 1);
            break;
        case Make::Folder:
            std::filesystem::create_directory(file);
            break;
        }
        ProfileSet loaded;
        const auto problem = ProfileFile::load(loaded, dir.path());
        if (c.reason == nullptr) {
            EXPECT_FALSE(problem) << c.what;
            EXPECT_EQ(loaded.profiles[2].buttons[3].ButtonFunc, 17) << c.what;
            continue;
        }
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(problem->file, file) << c.what;
        EXPECT_NE(problem->reason.find(c.reason), std::string::npos)
            << c.what << ": " << problem->reason;
        EXPECT_EQ(describe(*problem), "cannot read " + file.string() + ": " + problem->reason);
        EXPECT_EQ(loaded, expected) << c.what << ": the other files still load";
    }
}

TEST(ProfileFile, WritesOutsideAnExistingFolderFail) {
    TempDir dir;
    EXPECT_FALSE(ProfileFile::writeAll(factorySet(), dir / "missing"));
    EXPECT_FALSE(ProfileFile::exportProfile(factorySet().profiles[0], dir / "missing" / "x.pfd"));
}

} // namespace
} // namespace oblen
