#include "settings/AppProfileFile.h"
#include "settings/ProfileFile.h"
#include "settings/ini/IniDocument.h"
#include "settings/ini/IniFile.h"
#include "tests/support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace oblen {
namespace {

using test::readText;
using test::TempDir;
using test::writeText;
namespace fs = std::filesystem;

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (const char c : arg) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// Scripts see names, types and values; the order of the keys in an object is no promise.
QJsonObject jsonObject(const std::string& json) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

// Every key of expected holds its value in actual.
void expectHolds(const QJsonObject& actual, const std::string& expected) {
    const QJsonObject keys = jsonObject(expected);
    ASSERT_FALSE(keys.isEmpty()) << expected;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        EXPECT_EQ(actual.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// Runs tunectl with HOME in its own temporary folder.
class Tunectl : public ::testing::Test {
  protected:
    Result run(const std::vector<std::string>& args) {
        std::string command =
            "env -u XDG_CONFIG_HOME HOME=" + quoted(m_home.path().string()) + " " + OBLEN_TUNECTL;
        for (const auto& a : args) {
            command.append(" ").append(quoted(a));
        }
        command +=
            " >" + quoted((m_home / "out").string()) + " 2>" + quoted((m_home / "err").string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(m_home / "out"),
                readText(m_home / "err")};
    }
    fs::path dataFolder() const { return m_home.path() / "Documents" / "Oblen KX7 Gaming Mouse"; }
    fs::path profile(int n) const {
        return dataFolder() / ("KPProfile" + std::to_string(n) + ".pfd");
    }

    TempDir m_home;
};

// Every field of every profile told apart from its neighbours, inside the ranges a load keeps.
ProfileSet distinctSet() {
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    set.GroupID = 2;
    for (int i = 0; i < kProfileCount; ++i) {
        ProfileRecord& r = set.profiles[i];
        r.Group = i == 0 ? 1 : 0;
        r.PollingRate = i;
        r.DoubleClickSpeed = i + 2;
        r.WheelScrollLines = 10 + i;
        r.UniversalScrollEnabled = i % 2;
        r.MouseSensitivity = 11 + i;
        r.Acceleration = 1 + i % 4;
        r.XYSensitivityEnabled = (i + 1) % 2;
        r.OFASensitivity = i + 3;
        r.MouseSpeedX = i + 4;
        r.MouseSpeedY = i + 5;
        r.LedMode1 = i + 1;
        r.LedState1 = 20 + i;
        r.BreathState1 = 1 + i;
        r.FlashState1 = 6 + i;
        r.ANGLE = i % 2;
        r.LIFT = 1 + i;
        r.DPI = 4 - i;
        r.DPICurrentX = 30 + i;
        r.DPICurrentY = 40 + i;
        r.DPIStageNum = 5;
        for (int m = 0; m < kLedColorCount; ++m) {
            r.LedColor[m] = 0x010203 * (m + 1) + i;
        }
        for (int s = 0; s < kDpiStageSlots; ++s) {
            r.DPIStageValue[s] = DpiStage{s % 2, 5 + s + i, 7 + s + i, 1 - s % 2};
        }
        for (int m = 0; m < kLedModeStateCount; ++m) {
            r.LEDSTATE_INFO[m] = LedModeState{m, 10 + m + i};
        }
        ButtonAssignment& macro = r.buttons[(i + 3) % kButtonCount];
        macro.ButtonFunc = 100;
        macro.LoopNumber = static_cast<uint8_t>(2 + i);
        macro.KeyNumber = static_cast<uint8_t>(i);
        macro.MacroName = "Say \"hi\" \\ " + std::to_string(i);
        macro.KeyData[0] = static_cast<uint8_t>(0xA0 + i);
        macro.KeyData[5] = 0x0F;
    }
    return set;
}

// The listings of a set in which every value is its own: a field shown under another's name,
// or left out, changes them.
TEST_F(Tunectl, ShowOfADistinctSetMatchesItsGoldenListings) {
    fs::create_directories(dataFolder());
    ASSERT_TRUE(ProfileFile::writeAll(distinctSet(), dataFolder()));
    const fs::path golden = fs::path(OBLEN_TEST_DATA) / "profiles-show.golden";

    const Result text = run({"profiles", "show"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, readText(golden.string() + ".txt"));

    const Result json = run({"profiles", "show", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1) << "one line";
    const std::string expected = readText(golden.string() + ".json");
    ASSERT_FALSE(jsonObject(expected).isEmpty()) << expected;
    EXPECT_EQ(jsonObject(json.out), jsonObject(expected)) << json.out;
}

TEST_F(Tunectl, ShowJsonOfAnEmptyDataFolderIsTheRepairedDefault) {
    const Result r = run({"profiles", "show", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line";
    const QJsonObject set = jsonObject(r.out);
    EXPECT_EQ(set.value("GroupID"), QJsonValue(0)) << r.out;
    const QJsonArray profiles = set.value("profiles").toArray();
    ASSERT_EQ(profiles.size(), kProfileCount) << r.out;
    expectHolds(profiles[0].toObject(),
                R"({"Group":1,"PollingRate":1,"DoubleClickSpeed":5,"WheelScrollLines":1,
                    "UniversalScrollEnabled":0,"MouseSensitivity":10,"Acceleration":1,
                    "XYSensitivityEnabled":0,"OFASensitivity":10,"MouseSpeedX":10,
                    "MouseSpeedY":10,"LedMode1":-1,"LedState1":2,"BreathState1":8,
                    "FlashState1":5,"LedColor1":0,"DPIStageNum":5,
                    "DPIStageValue":[[1,4,4,1],[1,9,9,1],[1,19,19,1],[1,29,29,1],[1,61,61,1],
                                     [1,0,0,1]],
                    "LEDSTATE_INFO":[[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0]]})");
    const std::string zeros(378, '0');
    expectHolds(profiles[0].toObject().value("buttons").toArray().first().toObject(),
                R"({"ButtonID":255,"ButtonFunc":1,"LoopNumber":255,"KeyNumber":255,"KeyData":")" +
                    zeros + R"(","MacroName":""})");
    EXPECT_FALSE(fs::exists(profile(1))) << "show writes nothing";
}

TEST_F(Tunectl, ShowTextNamesEveryField) {
    const Result r = run({"profiles", "show"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* expected :
         {"GroupID: 0", "Profile 5:", "PollingRate: 1 (1000 Hz)",
          "DPIStage5: Enabled 1, ValueX 61, ValueY 61, Locked 1 (6200 x 6200 dpi)",
          "Button6: ButtonID 255, ButtonFunc 48 (DPI 2)", "LedColor8: 0"}) {
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected;
    }
}

TEST_F(Tunectl, ResetWritesAllFiveFiles) {
    ASSERT_EQ(run({"profiles", "reset", "all"}).exitCode, 0);
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(fs::exists(profile(n)));
    }
    EXPECT_EQ(IniDocument::load(profile(2)).ReadInt("GROUP1", "LedColor1", 0), 0xFF0000);
    EXPECT_EQ(IniDocument::load(profile(2)).ReadInt("GROUP1", "LedMode1", 0), 3);

    // Resetting one profile leaves the others as they are.
    IniDocument doc = IniDocument::load(profile(4));
    EXPECT_EQ(doc.ReadInt("GROUP3", "PollingRate", 0), 1);
    std::string text = readText(profile(4));
    text.replace(text.find("PollingRate=1"), 13, "PollingRate=8");
    writeText(profile(4), text);
    text = readText(profile(3));
    text.replace(text.find("PollingRate=1"), 13, "PollingRate=2");
    writeText(profile(3), text);
    ASSERT_EQ(run({"profiles", "reset", "4"}).exitCode, 0);
    EXPECT_EQ(IniDocument::load(profile(4)).ReadInt("GROUP3", "PollingRate", 0), 1);
    EXPECT_EQ(IniDocument::load(profile(3)).ReadInt("GROUP2", "PollingRate", 0), 2);
}

TEST_F(Tunectl, ExportThenImportIntoAnotherProfile) {
    ASSERT_EQ(run({"profiles", "reset", "all"}).exitCode, 0);
    const fs::path exported = m_home / "p2.pfd";
    ASSERT_EQ(run({"profiles", "export", "2", exported.string()}).exitCode, 0);
    EXPECT_EQ(IniDocument::load(exported).ReadInt("GROUP", "LedColor1", 0), 0xFF0000);
    ASSERT_EQ(run({"profiles", "import", "5", exported.string()}).exitCode, 0);
    const auto doc = IniDocument::load(profile(5));
    EXPECT_EQ(doc.ReadInt("GROUP4", "LedColor1", 0), 0xFF0000);
    EXPECT_EQ(doc.ReadInt("GROUP4", "DPI", 0), 1) << "the exported profile's own stage index";

    IniFile tampered(exported);
    ASSERT_TRUE(tampered.WriteInt("GROUP", "PollingRate", 99));
    ASSERT_TRUE(tampered.WriteInt("ButtonAssigned_3", "ButtonFunc", 250));
    const Result repaired = run({"profiles", "import", "5", exported.string()});
    EXPECT_EQ(repaired.exitCode, 0);
    EXPECT_EQ(repaired.err,
              "tunectl: replaced values out of range: PollingRate=99, button 3 ButtonFunc=250\n");
    const auto again = IniDocument::load(profile(5));
    EXPECT_EQ(again.ReadInt("GROUP4", "PollingRate", 0), 1) << "repaired as a load repairs";
    EXPECT_EQ(again.ReadInt("ButtonAssigned4_3", "ButtonFunc", 0), 3);
}

TEST_F(Tunectl, BadArgumentsExitTwoWithOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"nonsense"},
        {"profiles"},
        {"profiles", "frobnicate"},
        {"profiles", "show", "--xml"},
        {"profiles", "reset"},
        {"profiles", "reset", "6"},
        {"profiles", "reset", "0"},
        {"profiles", "reset", "1", "2"},
        {"profiles", "export", "1"},
        {"profiles", "export", "x", "f.pfd"},
        {"profiles", "import", "9", "f.pfd"},
        {"notices", "maybe"},
        {"notices", "on", "off"},
    };
    for (const auto& args : cases) {
        const Result r = run(args);
        std::string joined;
        for (const auto& a : args) {
            joined += a + " ";
        }
        EXPECT_EQ(r.exitCode, 2) << joined;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << joined << r.err;
        EXPECT_TRUE(r.err.starts_with("tunectl: ")) << r.err;
    }
    EXPECT_FALSE(fs::exists(profile(1)));
}

// The switch the agent reads before each notice of a change on the mouse; a fresh home has
// them on, and what else the file holds stays.
TEST_F(Tunectl, NoticesAreSwitchedInTheirOwnFile) {
    EXPECT_EQ(run({"notices"}).out, "on\n");
    const fs::path file = dataFolder() / "Notices.ini";
    for (const char* word : {"off", "on", "off"}) {
        const Result r = run({"notices", word});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(run({"notices"}).out, std::string(word) + "\n");
        EXPECT_EQ(IniDocument::load(file).ReadInt("Notices", "MouseChanges", -1),
                  std::string(word) == "on" ? 1 : 0);
        if (std::string(word) == "on") {
            writeText(file, readText(file) + "Sound=chime\n");
        }
    }
    EXPECT_NE(readText(file).find("Sound=chime"), std::string::npos);
}

TEST_F(Tunectl, FileErrorsExitOneAndWriteNothing) {
    ASSERT_EQ(run({"profiles", "reset", "all"}).exitCode, 0);
    const std::string before = readText(profile(1));
    writeText(m_home / "notes.txt", "[Shopping]\nmilk=1\n");
    writeText(m_home / "huge.pfd", "[GROUP]\n");
    fs::resize_file(m_home / "huge.pfd", 2 << 20);
    ASSERT_EQ(::mkfifo((m_home / "pipe").c_str(), 0600), 0);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"profiles", "import", "1", (m_home / "absent.pfd").string()}, "No such file"},
        {{"profiles", "import", "1", (m_home / "notes.txt").string()}, "no [GROUP] section"},
        {{"profiles", "import", "1", "/dev/zero"}, "not a regular file"},
        {{"profiles", "import", "1", m_home.path().string()}, "not a regular file"},
        {{"profiles", "import", "1", (m_home / "huge.pfd").string()}, "larger than 1 MiB"},
        {{"profiles", "export", "1", (m_home / "no-such-dir" / "x.pfd").string()}, "No such file"},
        {{"profiles", "export", "1", (m_home / "pipe").string()}, "not a regular file"},
        {{"profiles", "export", "1", m_home.path().string()}, "Is a directory"},
    };
    for (const auto& [args, reason] : cases) {
        const Result r = run(args);
        EXPECT_EQ(r.exitCode, 1) << args[3];
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(args[3]), std::string::npos) << "the error names the file";
        EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
    }
    EXPECT_EQ(readText(profile(1)), before);
    EXPECT_TRUE(fs::is_fifo(m_home / "pipe")) << "an export leaves a pipe as it is";
}

// Defaults shown for a file that cannot be read would pass for the user's settings.
TEST_F(Tunectl, AProfileFileItCannotReadIsNamed) {
    ASSERT_EQ(run({"profiles", "reset", "all"}).exitCode, 0);
    writeText(profile(3), std::string("\x7F\x45\x4C\x46\x02\x01\x01\0\xFF\xFE", 10));
    fs::resize_file(profile(3), 4096);
    const std::string before = readText(profile(3));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"profiles", "show"},
          {"profiles", "show", "--json"},
          {"profiles", "export", "3", (m_home / "p3.pfd").string()},
          {"profiles", "reset", "1"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.exitCode, 1) << args[1];
        EXPECT_EQ(r.out, "") << args[1];
        EXPECT_EQ(r.err, "tunectl: cannot read " + profile(3).string() +
                             ": not a profile file (no [GROUP2] section)\n")
            << args[1];
    }
    EXPECT_EQ(readText(profile(3)), before);
    EXPECT_FALSE(fs::exists(m_home / "p3.pfd"));
}

TEST_F(Tunectl, UnwritableDataFolderIsReported) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes through permissions";
    }
    ASSERT_EQ(run({"profiles", "reset", "all"}).exitCode, 0);
    ::chmod(dataFolder().c_str(), 0500);
    const Result r = run({"profiles", "reset", "all"});
    ::chmod(dataFolder().c_str(), 0700);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

} // namespace
} // namespace oblen

namespace oblen {
namespace {

// The library changed, the mouse did not follow (no agent runs in these tests).
constexpr int kMouseDidNotFollow = 3;

class TunectlMacros : public Tunectl {
  protected:
    fs::path macroDb() const { return dataFolder() / "MacroDB"; }
    // A macro file as the editor writes it: A pressed, 100 ms, A released, left click.
    fs::path makeExport(const std::string& fileName) {
        std::vector<uint8_t> bytes = {0x84, 4, 0, 6, 10, 0, 4, 4, 0, 0x81, 1, 0, 1, 1, 0};
        bytes.resize(189);
        std::string hex;
        unsigned sum = 0;
        for (const uint8_t b : bytes) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02X", b);
            hex += digits;
            sum += b;
        }
        char checksum[3];
        std::snprintf(checksum, sizeof checksum, "%02X", sum & 0xFF);
        const fs::path file = m_home / fileName;
        writeText(file, "[Setting]\nLoopTime=3\nLoopType=1\nDelayType=0\nCount=5\nMacroSetting_0=" +
                            hex + checksum + "\n");
        return file;
    }
};

TEST_F(TunectlMacros, ImportListShowExportDelete) {
    // No agent runs here: the library changes, and the exit code says the mouse did not.
    const Result imported = run({"macros", "import", makeExport("Reload.QLDB").string()});
    ASSERT_EQ(imported.exitCode, kMouseDidNotFollow) << imported.err;
    EXPECT_EQ(imported.out, "0 Reload\n");
    EXPECT_EQ(imported.err, "tunectl: imported 'Reload', but the mouse keeps its old macro slots "
                            "(the agent is not running)\n");
    EXPECT_TRUE(fs::exists(macroDb() / "Reload.QLMACRO"));
    ASSERT_EQ(run({"macros", "import", makeExport("Burst.QLDB").string()}).exitCode,
              kMouseDidNotFollow);
    EXPECT_EQ(run({"macros", "list"}).out, "0 Reload\n1 Burst\n");

    const Result text = run({"macros", "show", "Reload"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, "Name: Reload\nCount: 5\nLoopType: 1\nLoopTime: 3\nDelayType: 0\nSteps:\n"
                        "  1: press key A\n  2: delay 100 ms\n  3: release key A\n"
                        "  4: press button left\n  5: release button left\n");
    const Result json = run({"macros", "show", "Reload", "--json"});
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1) << "one line";
    EXPECT_EQ(jsonObject(json.out),
              jsonObject(R"({"name":"Reload","count":5,"loopType":1,"loopTime":3,"delayType":0,
                             "steps":[{"type":"key","action":"press","code":4,"name":"A"},
                                      {"type":"delay","ms":100},
                                      {"type":"key","action":"release","code":4,"name":"A"},
                                      {"type":"button","action":"press","bit":1,"name":"left"},
                                      {"type":"button","action":"release","bit":1,"name":"left"}]})"))
        << json.out;

    const fs::path out = m_home / "copy.QLDB";
    ASSERT_EQ(run({"macros", "export", "Reload", out.string()}).exitCode, 0);
    EXPECT_EQ(IniDocument::load(out).ReadInt("Setting", "Count", 0), 5);

    const Result deleted = run({"macros", "delete", "Reload"});
    EXPECT_EQ(deleted.exitCode, kMouseDidNotFollow);
    EXPECT_NE(deleted.err.find("the agent is not running"), std::string::npos) << deleted.err;
    EXPECT_EQ(run({"macros", "list"}).out, "0 Burst\n");
    EXPECT_FALSE(fs::exists(macroDb() / "Reload.QLMACRO"));
}

TEST_F(TunectlMacros, ImportOfAKnownNameReplacesItInItsSlot) {
    ASSERT_EQ(run({"macros", "import", makeExport("Reload.QLDB").string()}).exitCode,
              kMouseDidNotFollow);
    ASSERT_EQ(run({"macros", "import", makeExport("Burst.QLDB").string()}).exitCode,
              kMouseDidNotFollow);
    std::string changed = readText(m_home / "Reload.QLDB");
    changed.replace(changed.find("LoopTime=3"), 10, "LoopTime=7");
    writeText(m_home / "Reload.QLDB", changed);
    const Result again = run({"macros", "import", (m_home / "Reload.QLDB").string()});
    ASSERT_EQ(again.exitCode, kMouseDidNotFollow) << again.err;
    EXPECT_EQ(again.out, "0 Reload (replaced the macro of that name in its slot)\n");
    EXPECT_EQ(run({"macros", "list"}).out, "0 Reload\n1 Burst\n");
    EXPECT_EQ(IniDocument::load(macroDb() / "Reload.QLMACRO").ReadInt("Setting", "LoopTime", 0), 7);
}

TEST_F(TunectlMacros, ExportsLeaveNoFilesOfOursInTheUsersFolder) {
    ASSERT_EQ(run({"macros", "import", makeExport("Reload.QLDB").string()}).exitCode,
              kMouseDidNotFollow);
    const fs::path folder = m_home / "exports";
    fs::create_directories(folder);
    ASSERT_EQ(run({"macros", "export", "Reload", (folder / "r.QLDB").string()}).exitCode, 0);
    ASSERT_EQ(run({"profiles", "export", "1", (folder / "p.pfd").string()}).exitCode, 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"p.pfd", "r.QLDB"}));
}

// A name with bytes that are no UTF-8 (a file from elsewhere) still gives valid JSON.
TEST_F(TunectlMacros, JsonIsValidUtf8WhateverTheFilesHold) {
    fs::create_directories(dataFolder());
    writeText(dataFolder() / "KPProfile1.pfd", "[ButtonAssigned0_1]\nMacroName=Re\xFFload\xC3\n");
    const Result r = run({"profiles", "show", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"MacroName\":\"Re\xEF\xBF\xBDload\xEF\xBF\xBD\""), std::string::npos);
}

TEST_F(TunectlMacros, ErrorsAreOneLineWithTheirExitCode) {
    ASSERT_EQ(run({"macros", "import", makeExport("Known.QLDB").string()}).exitCode,
              kMouseDidNotFollow);
    writeText(m_home / "notes.QLDB", "[Shopping]\nmilk=1\n");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {{"macros"}, 2},
        {{"macros", "frob"}, 2},
        {{"macros", "list", "extra"}, 2},
        {{"macros", "show"}, 2},
        {{"macros", "show", "Known", "--xml"}, 2},
        {{"macros", "show", "../Known"}, 2},
        {{"macros", "show", "a-name-that-is-far-too-long"}, 2},
        {{"macros", "delete", ".."}, 2},
        {{"macros", "export", "Known"}, 2},
        {{"macros", "import"}, 2},
        {{"macros", "show", "Unknown"}, 1},
        {{"macros", "delete", "Unknown"}, 1},
        {{"macros", "export", "Unknown", (m_home / "x.QLDB").string()}, 1},
        {{"macros", "export", "Known", (m_home / "no-dir" / "x.QLDB").string()}, 1},
        {{"macros", "import", (m_home / "absent.QLDB").string()}, 1},
        {{"macros", "import", (m_home / "notes.QLDB").string()}, 1},
        {{"macros", "import", "/dev/urandom"}, 1},
        {{"macros", "import", m_home.path().string()}, 1},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args.back() << r.err;
    }
    EXPECT_EQ(run({"macros", "list"}).out, "0 Known\n") << "nothing changed";
}

// An export that cannot be written names its target and the reason, not the library.
TEST_F(TunectlMacros, AnExportItCannotWriteNamesTheTarget) {
    ASSERT_EQ(run({"macros", "import", makeExport("Known.QLDB").string()}).exitCode,
              kMouseDidNotFollow);
    fs::create_directories(m_home / "folder");
    ASSERT_EQ(::mkfifo((m_home / "pipe").c_str(), 0600), 0);
    const std::pair<fs::path, std::string> cases[] = {
        {m_home / "folder", "Is a directory"},
        {m_home / "pipe", "not a regular file"},
        {m_home / "no-dir" / "x.QLDB", "No such file or directory"},
    };
    for (const auto& [target, reason] : cases) {
        const Result r = run({"macros", "export", "Known", target.string()});
        EXPECT_EQ(r.exitCode, 1) << target;
        EXPECT_EQ(r.err, "tunectl: cannot write " + target.string() + ": " + reason + "\n");
    }
    EXPECT_TRUE(fs::is_directory(m_home / "folder"));
    EXPECT_TRUE(fs::is_fifo(m_home / "pipe"));
}

TEST_F(TunectlMacros, ImportIntoAFullLibraryIsRefused) {
    fs::create_directories(macroDb());
    std::string index = "[MACRO_LIST]\n";
    for (int slot = 0; slot < 15; ++slot) {
        index += std::to_string(slot) + "=m" + std::to_string(slot) + "\n";
    }
    writeText(macroDb() / "MacroSet.QLDB", index);
    const Result r = run({"macros", "import", makeExport("Extra.QLDB").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("full"), std::string::npos);
    EXPECT_FALSE(fs::exists(macroDb() / "Extra.QLMACRO"));
}

class TunectlApps : public Tunectl {
  protected:
    fs::path rulesFile() const { return dataFolder() / "AppProfiles.ini"; }
};

TEST_F(TunectlApps, RulesAreListedAddedAndRemoved) {
    EXPECT_EQ(run({"apps"}).out, "profiles follow the focused application: off\n"
                                 "default profile: none (the profile stays)\n"
                                 "focus followed by: nothing (the agent is not running)\n"
                                 "rules: none\n");
    for (const std::vector<std::string>& change : {std::vector<std::string>{"apps", "on"},
                                                   {"apps", "add", "org.mozilla.firefox", "3"},
                                                   {"apps", "add", "steam_app_730", "5"},
                                                   {"apps", "default", "2"},
                                                   {"apps", "add", "Org.Mozilla.Firefox", "4"}}) {
        const Result r = run(change);
        EXPECT_EQ(r.exitCode, 0) << change.back() << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(run({"apps"}).out, "profiles follow the focused application: on\n"
                                 "default profile: 2\n"
                                 "focus followed by: nothing (the agent is not running)\n"
                                 "rules:\n  org.mozilla.firefox 4\n  steam_app_730 5\n");
    EXPECT_EQ(run({"apps", "remove", "ORG.MOZILLA.FIREFOX"}).exitCode, 0);
    EXPECT_EQ(run({"apps", "default", "none"}).exitCode, 0);
    EXPECT_EQ(run({"apps", "off"}).exitCode, 0);
    EXPECT_EQ(readText(rulesFile()),
              "[Options]\nEnabled=0\nDefaultProfile=0\n[Rules]\nsteam_app_730=5\n");
}

TEST_F(TunectlApps, WhatTheFileHoldsBesideTheRulesIsKeptAndBadValuesAreShown) {
    fs::create_directories(dataFolder());
    writeText(rulesFile(), "[Rules]\ngame=9\nok=1\nnote=kept\n[Options]\nEnabled=1\nColour=red\n");
    ASSERT_EQ(run({"apps", "add", "editor", "2"}).exitCode, 0);
    EXPECT_EQ(readText(rulesFile()), "[Rules]\ngame=9\nok=1\nnote=kept\neditor=2\n"
                                     "[Options]\nEnabled=1\nColour=red\n");
    const std::string listed = run({"apps"}).out;
    EXPECT_NE(listed.find("rules:\n  ok 1\n  editor 2\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("ignored: AppProfiles.ini: [Rules] game must be 1-5; ignored\n"),
              std::string::npos)
        << listed;
}

TEST_F(TunectlApps, ErrorsAreOneLineWithTheirExitCode) {
    ASSERT_EQ(run({"apps", "add", "game", "3"}).exitCode, 0);
    const std::string before = readText(rulesFile());
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {{"apps", "frob"}, 2},
        {{"apps", "add", "game"}, 2},
        {{"apps", "add", "game", "6"}, 2},
        {{"apps", "add", "game", "0"}, 2},
        {{"apps", "add", "a/b", "1"}, 2},
        {{"apps", "add", "a=b", "1"}, 2},
        {{"apps", "add", "", "1"}, 2},
        {{"apps", "add", std::string(256, 'x'), "1"}, 2},
        {{"apps", "remove"}, 2},
        {{"apps", "default", "0"}, 2},
        {{"apps", "default", "7"}, 2},
        {{"apps", "on", "now"}, 2},
        {{"apps", "focus", "x"}, 2},
        {{"apps", "remove", "unknown"}, 1},
        {{"apps", "focus"}, 1}, // no agent runs
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args.back() << r.err;
        EXPECT_TRUE(r.err.starts_with("tunectl: ")) << r.err;
    }
    EXPECT_EQ(readText(rulesFile()), before) << "nothing changed";
}

// tunectl and the configuration program change the file at the same time: each change is made
// to the file as it is then, under its lock, so none is lost.
TEST_F(TunectlApps, ConcurrentEditsLoseNothing) {
    constexpr int kEach = 12;
    fs::create_directories(dataFolder());
    const std::string script =
        "for i in $(seq 1 " + std::to_string(kEach) +
        "); do env -u XDG_CONFIG_HOME HOME=" + quoted(m_home.path().string()) + " " +
        OBLEN_TUNECTL + " apps add tool$i 3 & done; wait";
    int status = -1;
    std::thread commands([&] { status = std::system(script.c_str()); });
    AppProfileFile dialog(dataFolder());
    for (int i = 1; i <= kEach; ++i) {
        EXPECT_EQ(dialog.setRule("game" + std::to_string(i), 4), AppProfileFile::Change::Done);
        EXPECT_EQ(dialog.setEnabled(i % 2 == 0), AppProfileFile::Change::Done);
    }
    commands.join();
    ASSERT_EQ(status, 0);
    const auto rules = dialog.read();
    EXPECT_EQ(rules.rules().size(), 2u * kEach);
    for (int i = 1; i <= kEach; ++i) {
        EXPECT_EQ(rules.profileFor("tool" + std::to_string(i)), 3) << i;
        EXPECT_EQ(rules.profileFor("game" + std::to_string(i)), 4) << i;
    }
    EXPECT_TRUE(rules.enabled());
}

} // namespace
} // namespace oblen
