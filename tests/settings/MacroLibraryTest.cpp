#include "settings/MacroLibrary.h"
#include "settings/MacroFile.h"
#include "settings/MacroName.h"
#include "settings/MacroSlotChanges.h"
#include "settings/ini/IniDocument.h"
#include "settings/ini/IniFile.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace oblen {
namespace {

using test::readText;
using test::TempDir;
using test::writeText;
namespace fs = std::filesystem;

class MacroLibraryTest : public ::testing::Test {
  protected:
    MacroLibraryTest() : m_library(m_dir.path()) { fs::create_directories(m_library.folder()); }

    void setSlots(std::initializer_list<std::pair<int, std::string>> slots) {
        IniFile index(m_library.indexPath());
        for (const auto& [slot, name] : slots) {
            index.WriteText("MACRO_LIST", std::to_string(slot), name);
        }
    }
    MacroDefinition twoSteps(const std::string& name) {
        MacroDefinition macro;
        macro.name = name;
        macro.setStep(0, MacroEvent::keyPress(4));
        macro.setStep(1, MacroEvent::keyRelease(4));
        macro.count = 2;
        return macro;
    }

    TempDir m_dir;
    MacroLibrary m_library;
};

TEST(MacroEvent, DelayEncoding) {
    const std::pair<int64_t, std::optional<uint16_t>> cases[] = {
        {0, std::nullopt}, {9, std::nullopt}, {10, 1},       {19, 1},         {1234, 123},
        {65530, 6553},     {65535, 6553},     {65536, 6553}, {1000000, 6553}, {-5, std::nullopt},
    };
    for (const auto& [ms, units] : cases) {
        const auto event = MacroEvent::delayMs(ms);
        ASSERT_EQ(event.has_value(), units.has_value()) << ms;
        if (event) {
            EXPECT_EQ(event->value(), *units) << ms;
            EXPECT_EQ(event->bytes[0], 0x06);
        }
    }
}

TEST(MacroEvent, LoopTypeRules) {
    struct Case {
        int loopType;
        int loopTime;
        MacroRepeat repeat;
    };
    const Case cases[] = {
        {0, 5, {5, false}}, {0, 0, {1, false}}, {1, 7, {7, true}},
        {1, 0, {1, true}},  {2, 9, {1, false}}, {5, 9, {1, false}},
    };
    for (const auto& c : cases) {
        MacroDefinition macro;
        macro.loopType = c.loopType;
        macro.loopTime = c.loopTime;
        EXPECT_EQ(macro.repeat(), c.repeat) << c.loopType << "/" << c.loopTime;
    }
}

TEST(MacroName, OnlyPlainFileNames) {
    const std::pair<std::string, MacroNameProblem> cases[] = {
        {"Reload", MacroNameProblem::None},
        {"NewMacro 17", MacroNameProblem::None},
        {"12345678901234567890", MacroNameProblem::None},
        {"\xC3\xA4\xC3\xA4\xC3\xA4", MacroNameProblem::None},
        {"", MacroNameProblem::Empty},
        {"123456789012345678901", MacroNameProblem::TooLong},
        {".", MacroNameProblem::DotName},
        {"..", MacroNameProblem::DotName},
        {"../x", MacroNameProblem::Separator},
        {"a\\b", MacroNameProblem::Separator},
        {"a\nb", MacroNameProblem::ControlCharacter},
        {std::string("a\0b", 3), MacroNameProblem::ControlCharacter},
        {"tab\there", MacroNameProblem::ControlCharacter},
    };
    for (const auto& [name, problem] : cases) {
        EXPECT_EQ(checkMacroName(name), problem) << name;
    }
}

TEST_F(MacroLibraryTest, IndexOperations) {
    EXPECT_EQ(m_library.count(), 0);
    EXPECT_EQ(m_library.findSlot("a"), -1);
    EXPECT_EQ(m_library.add("a"), 0);
    EXPECT_EQ(m_library.add("b"), 1);
    setSlots({{0, ""}});
    EXPECT_EQ(m_library.add("c"), 0) << "the first free slot";
    EXPECT_EQ(m_library.names(), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(m_library.findSlot("b"), 1);
    EXPECT_EQ(m_library.findSlot("B"), -1) << "names compare exactly";
    setSlots({{14, "last"}, {15, "beyond"}});
    EXPECT_EQ(m_library.count(), 3) << "only slots 0-14 are the library";
    EXPECT_EQ(m_library.nameInSlot(15), "beyond");
    EXPECT_EQ(m_library.findSlot("beyond"), -1);
}

TEST_F(MacroLibraryTest, DeletingShiftsLaterMacrosDown) {
    for (const char* name : {"a", "b", "c"}) {
        ASSERT_EQ(m_library.create(name), MacroLibrary::Result::Done);
    }
    const auto removal = m_library.remove("b");
    ASSERT_EQ(removal.result, MacroLibrary::Result::Done);
    MacroLibrary::Slots before(MacroLibrary::kSlots), after(MacroLibrary::kSlots);
    before[0] = after[0] = "a";
    before[1] = "b";
    before[2] = after[1] = "c";
    EXPECT_EQ(removal.before, before);
    EXPECT_EQ(removal.after, after);
    EXPECT_EQ(m_library.nameInSlot(0), "a");
    EXPECT_EQ(m_library.nameInSlot(1), "c");
    EXPECT_EQ(m_library.nameInSlot(2), "");
    EXPECT_FALSE(fs::exists(m_library.folder() / "b.QLMACRO"));
    EXPECT_TRUE(fs::exists(m_library.folder() / "c.QLMACRO"));
    EXPECT_EQ(m_library.remove("b").result, MacroLibrary::Result::NotFound);
}

// A library that holds a name more than once (as older versions made it) is read as it is;
// deleting the name removes every entry, so none is left pointing at the deleted file.
TEST_F(MacroLibraryTest, DuplicatesAreReadAsTheyAreAndDeletedTogether) {
    setSlots({{0, "Reload"}, {1, "Burst"}, {2, "Reload"}, {4, "Reload"}, {5, "Last"}});
    ASSERT_TRUE(MacroFile::write(twoSteps("Reload"), m_library.folder() / "Reload.QLMACRO"));
    EXPECT_EQ(m_library.names(),
              (std::vector<std::string>{"Reload", "Burst", "Reload", "Reload", "Last"}));
    EXPECT_EQ(m_library.findSlot("Reload"), 0);
    EXPECT_EQ(m_library.remove("").result, MacroLibrary::Result::NotFound)
        << "a free slot is no macro";
    EXPECT_EQ(m_library.nameInSlot(4), "Reload");
    const auto removal = m_library.remove("Reload");
    ASSERT_EQ(removal.result, MacroLibrary::Result::Done);
    EXPECT_EQ(m_library.names(), (std::vector<std::string>{"Burst", "Last"}));
    EXPECT_EQ(removal.after[1], "Last");
    EXPECT_FALSE(fs::exists(m_library.folder() / "Reload.QLMACRO"));
}

// What the mouse is told after a deletion: the macros that moved are uploaded into their new
// slots, the slots left empty are cleared, and the buttons that play a moved macro or one that
// is gone are rewritten (the latter as no function).
TEST(MacroSlotChanges, FollowTheMovedMacros) {
    const auto slots = [](std::initializer_list<const char*> names) {
        MacroLibrary::Slots values(names.begin(), names.end());
        values.resize(MacroLibrary::kSlots);
        return values;
    };
    ProfileSet profiles;
    const auto assign = [&](int k, int b, uint8_t function, const char* name) {
        profiles.profiles[k].buttons[b].ButtonFunc = function;
        profiles.profiles[k].buttons[b].MacroName = name;
    };
    assign(0, 2, 100, "C");
    assign(4, 8, 100, "C");
    assign(1, 0, 100, "A"); // did not move
    assign(2, 1, 100, "B"); // deleted in most cases
    assign(3, 3, 6, "C");   // a single key; its stale macro name means nothing
    assign(3, 4, 100, "Z"); // gone before: the deletion changes nothing for it
    using Buttons = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        MacroLibrary::Slots before, after;
        MacroSlotChanges expected;
    };
    const Case cases[] = {
        {"middle",
         slots({"A", "B", "C"}),
         slots({"A", "C"}),
         {{1}, {2}, Buttons{{0, 2}, {2, 1}, {4, 8}}}},
        {"last", slots({"A", "B", "C"}), slots({"A", "B"}), {{}, {2}, Buttons{{0, 2}, {4, 8}}}},
        {"first of duplicates",
         slots({"B", "A", "B", "C"}),
         slots({"A", "C"}),
         {{0, 1}, {2, 3}, Buttons{{0, 2}, {1, 0}, {2, 1}, {4, 8}}}},
        {"a hole closes",
         slots({"B", "", "C"}),
         slots({"C"}),
         {{0}, {2}, Buttons{{0, 2}, {2, 1}, {4, 8}}}},
        {"nothing changed", slots({"A", "B"}), slots({"A", "B"}), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(planMacroSlotChanges(c.before, c.after, profiles), c.expected) << c.what;
    }
}

TEST_F(MacroLibraryTest, CreatingFollowsItsRules) {
    EXPECT_EQ(m_library.create("new"), MacroLibrary::Result::Done);
    EXPECT_EQ(readText(m_library.folder() / "new.QLMACRO"),
              "[Setting]\nMacroFilePath=" + (m_library.folder() / "new.QLMACRO").string() +
                  "\nLoopTime=1\nLoopType=2\nDelayType=2\nCount=0\nMacroSetting_0=" +
                  std::string(380, '0') + "\n");
    EXPECT_EQ(m_library.create("new"), MacroLibrary::Result::Exists);
    EXPECT_EQ(m_library.count(), 1);
    EXPECT_EQ(m_library.create("../escape"), MacroLibrary::Result::InvalidName);
    EXPECT_FALSE(fs::exists(m_dir / "escape.QLMACRO"));
    for (int i = 1; i < MacroLibrary::kSlots; ++i) {
        ASSERT_EQ(m_library.create(std::string("m").append(std::to_string(i))),
                  MacroLibrary::Result::Done);
    }
    EXPECT_EQ(m_library.create("sixteenth"), MacroLibrary::Result::LibraryFull);
    EXPECT_FALSE(fs::exists(m_library.folder() / "sixteenth.QLMACRO"));
}

TEST_F(MacroLibraryTest, ImportOfAKnownNameReplacesItInItsSlot) {
    ASSERT_EQ(m_library.create("First"), MacroLibrary::Result::Done);
    ASSERT_EQ(m_library.create("Reload"), MacroLibrary::Result::Done);
    const auto exported = m_dir / "Reload.QLDB";
    ASSERT_EQ(MacroFile::write(twoSteps("Reload"), exported), true);
    const auto again = m_library.importFile(exported);
    ASSERT_EQ(again.result, MacroLibrary::Result::Done);
    EXPECT_EQ(again.name, "Reload");
    EXPECT_EQ(again.slot, 1);
    EXPECT_TRUE(again.replaced);
    EXPECT_EQ(m_library.names(), (std::vector<std::string>{"First", "Reload"}));
    EXPECT_EQ(readText(m_library.folder() / "Reload.QLMACRO"), readText(exported));

    ASSERT_TRUE(MacroFile::write(twoSteps("Other"), m_dir / "Other.QLDB"));
    const auto added = m_library.importFile(m_dir / "Other.QLDB");
    EXPECT_EQ(added.slot, 2);
    EXPECT_FALSE(added.replaced);

    // Another file, and the library's own index: a "Setting" section but no steps.
    writeText(m_dir / "notes.QLDB", "[Other]\nA=1\n");
    writeText(m_dir / "MacroSet.QLDB", "[MACRO_LIST]\n0=First\n[Setting]\nDevice=1\nFirstOpen=1\n");
    for (const char* notAMacro : {"notes.QLDB", "MacroSet.QLDB"}) {
        EXPECT_EQ(m_library.importFile(m_dir / notAMacro).result, MacroLibrary::Result::NotAMacro)
            << notAMacro;
    }
    const auto absent = m_library.importFile(m_dir / "absent.QLDB");
    EXPECT_EQ(absent.result, MacroLibrary::Result::Unreadable);
    ASSERT_TRUE(absent.readFailure);
    EXPECT_EQ(absent.readFailure->kind, ReadFailure::Kind::Missing);
    EXPECT_EQ(m_library.importFile(m_dir / "a-title-of-21-letters.QLDB").result,
              MacroLibrary::Result::InvalidName);
    EXPECT_EQ(m_library.count(), 3);
}

TEST_F(MacroLibraryTest, AFullLibraryStillTakesANameItHolds) {
    for (int i = 0; i < MacroLibrary::kSlots; ++i) {
        std::string name = "m";
        name += std::to_string(i);
        ASSERT_EQ(m_library.create(name), MacroLibrary::Result::Done);
    }
    ASSERT_TRUE(MacroFile::write(twoSteps("m7"), m_dir / "m7.QLDB"));
    ASSERT_TRUE(MacroFile::write(twoSteps("extra"), m_dir / "extra.QLDB"));
    const auto replaced = m_library.importFile(m_dir / "m7.QLDB");
    EXPECT_EQ(replaced.result, MacroLibrary::Result::Done);
    EXPECT_EQ(replaced.slot, 7);
    EXPECT_EQ(m_library.importFile(m_dir / "extra.QLDB").result, MacroLibrary::Result::LibraryFull);
    EXPECT_FALSE(fs::exists(m_library.folder() / "extra.QLMACRO"));
}

// The agent reads the mouse's empty slots back while the editor (or tunectl) imports: every
// import must keep its entry. Each side's read-modify-write of the index must be one
// transaction, or the read-back writes an empty slot over an entry made in between.
TEST_F(MacroLibraryTest, ReadBackRacingImportsLosesNoEntry) {
    ASSERT_TRUE(MacroFile::write(twoSteps("Raced"), m_dir / "Raced.QLDB"));
    std::atomic<bool> stop{false};
    std::thread readBack([&] {
        MacroLibrary agentSide(m_dir.path());
        while (!stop) {
            agentSide.storeReadBack(0, MacroBlock{}, 0);
        }
    });
    int lost = 0;
    for (int round = 0; round < 300; ++round) {
        ASSERT_EQ(m_library.importFile(m_dir / "Raced.QLDB").result, MacroLibrary::Result::Done);
        lost += m_library.findSlot("Raced") < 0;
        lost += m_library.remove("Raced").result == MacroLibrary::Result::NotFound;
    }
    stop = true;
    readBack.join();
    EXPECT_EQ(lost, 0);
}

TEST_F(MacroLibraryTest, ExportWritesTheMacroFormatToAnyPath) {
    ASSERT_EQ(m_library.create("Burst"), MacroLibrary::Result::Done);
    MacroDefinition macro = twoSteps("Burst");
    macro.loopType = 1;
    macro.loopTime = 3;
    ASSERT_EQ(m_library.writeMacro(macro), MacroLibrary::Result::Done);
    const auto out = m_dir / "out.QLDB";
    ASSERT_EQ(m_library.exportMacro("Burst", out), MacroLibrary::Result::Done);
    MacroDefinition read;
    MacroFile::read(read, out);
    EXPECT_EQ(read.count, 2);
    EXPECT_EQ(read.events, macro.events);
    EXPECT_EQ(read.repeat(), (MacroRepeat{3, true}));
    EXPECT_EQ(IniDocument::load(out).ReadText("Setting", "MacroFilePath", ""), out.string());
    EXPECT_EQ(m_library.exportMacro("Missing", out), MacroLibrary::Result::NotFound);
}

TEST_F(MacroLibraryTest, EditorLoadSkipsEmptyStepsAndKeepsEventsOnABadBlock) {
    const auto path = m_library.folder() / "gap.QLMACRO";
    MacroDefinition macro = twoSteps("gap");
    macro.setStep(1, MacroEvent{});
    macro.setStep(5, MacroEvent::keyRelease(4));
    ASSERT_TRUE(MacroFile::write(macro, path));
    MacroBlock previous{};
    previous[0] = 0x81;
    previous[1] = 1;
    const MacroDefinition loaded = MacroFile::loadForEditor(path, previous);
    EXPECT_EQ(loaded.count, 2);
    EXPECT_EQ(loaded.steps(),
              (std::vector<MacroEvent>{MacroEvent::keyPress(4), MacroEvent::keyRelease(4)}));

    // One digit of the block changed: the checksum fails and the previous steps stay.
    std::string text = readText(path);
    const auto at = text.find("MacroSetting_0=") + 15;
    text[at] = text[at] == '8' ? '9' : '8';
    writeText(path, text);
    const MacroDefinition kept = MacroFile::loadForEditor(path, previous);
    EXPECT_EQ(kept.steps(), (std::vector<MacroEvent>{MacroEvent::buttonPress(1)}));
}

TEST_F(MacroLibraryTest, ReadBackWithoutAFileWritesTheReadersDefaults) {
    setSlots({{3, "Copied"}});
    MacroBlock block{};
    block[0] = 0x84;
    block[1] = 4;
    ASSERT_TRUE(m_library.storeReadBack(3, block, 1));
    const auto path = m_library.folder() / "Copied.QLMACRO";
    const auto doc = IniDocument::load(path);
    EXPECT_EQ(doc.ReadInt("Setting", "LoopType", -1), 0);
    EXPECT_EQ(doc.ReadInt("Setting", "LoopTime", -1), 1);
    EXPECT_EQ(doc.ReadInt("Setting", "DelayType", -1), 2);
    EXPECT_EQ(doc.ReadInt("Setting", "Count", -1), 1);
}

TEST_F(MacroLibraryTest, ReadBackNamesNamelessSlotsAndReplacesFiles) {
    MacroDefinition old = twoSteps("Old");
    old.loopType = 1;
    old.delayType = 0;
    setSlots({{0, "Old"}, {2, "Kept"}});
    ASSERT_TRUE(MacroFile::write(old, m_library.folder() / "Old.QLMACRO"));
    ASSERT_TRUE(MacroFile::write(twoSteps("Kept"), m_library.folder() / "Kept.QLMACRO"));
    MacroBlock block{};
    block[0] = 0x06;
    block[1] = 5;

    ASSERT_TRUE(m_library.storeReadBack(0, block, 1));
    ASSERT_TRUE(m_library.storeReadBack(17, block, 1));
    ASSERT_TRUE(m_library.storeReadBack(2, MacroBlock{}, 0));
    ASSERT_TRUE(m_library.storeReadBack(4, MacroBlock{}, 0));

    MacroDefinition readBack;
    MacroFile::read(readBack, m_library.folder() / "Old.QLMACRO");
    EXPECT_EQ(readBack.count, 1);
    EXPECT_EQ(readBack.events, block);
    EXPECT_EQ(readBack.loopType, 1) << "the settings the mouse does not hold stay";
    EXPECT_EQ(readBack.loopTime, 1);
    EXPECT_EQ(readBack.delayType, 0);
    EXPECT_EQ(m_library.nameInSlot(17), "NewMacro 17");
    EXPECT_TRUE(fs::exists(m_library.folder() / "NewMacro 17.QLMACRO"));
    EXPECT_EQ(m_library.nameInSlot(2), "Kept") << "an empty slot keeps its name and file";
    EXPECT_TRUE(fs::exists(m_library.folder() / "Kept.QLMACRO"));
    EXPECT_TRUE(IniDocument::load(m_library.indexPath()).value("MACRO_LIST", "4"))
        << "a nameless empty slot is written empty";

    const auto upload = m_library.uploadData(17);
    EXPECT_EQ(upload.count, 1);
    EXPECT_EQ(upload.events, block);
}

TEST_F(MacroLibraryTest, UploadAndPlaybackReads) {
    MacroDefinition macro = twoSteps("Fire");
    macro.loopType = 0;
    macro.loopTime = 4;
    setSlots({{1, "Fire"}, {2, "../evil"}, {3, "NoFile"}});
    ASSERT_TRUE(MacroFile::write(macro, m_library.folder() / "Fire.QLMACRO"));
    writeText(m_dir / "evil.QLMACRO", "[Setting]\nCount=5\n");

    const auto upload = m_library.uploadData(1);
    EXPECT_EQ(upload.count, 2);
    EXPECT_EQ(upload.events, macro.events);
    for (const int slot : {0, 2, 3}) {
        const auto empty = m_library.uploadData(slot);
        EXPECT_EQ(empty.count, 0) << slot;
        EXPECT_EQ(empty.events, MacroBlock{}) << slot;
    }
    const auto playback = m_library.playbackFor("Fire");
    ASSERT_TRUE(playback);
    EXPECT_EQ(playback->slot, 1);
    EXPECT_EQ(playback->repeat, (MacroRepeat{4, false}));
    const auto defaults = m_library.playbackFor("NoFile");
    ASSERT_TRUE(defaults) << "a missing file reads LoopTime 1 and LoopType 0";
    EXPECT_EQ(defaults->repeat, (MacroRepeat{1, false}));
    EXPECT_FALSE(m_library.playbackFor("Unknown"));
    EXPECT_FALSE(m_library.playbackFor("../evil"));
}

} // namespace
} // namespace oblen
