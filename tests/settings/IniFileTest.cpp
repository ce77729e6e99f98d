#include "settings/ini/IniFile.h"
#include "settings/FileIo.h"
#include "settings/FileLock.h"
#include "settings/ProfileFile.h"
#include "settings/ini/IniDocument.h"
#include "settings/ini/IniTransaction.h"
#include "tests/settings/CrashSets.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace oblen {
namespace {

using test::readText;
using test::TempDir;
using test::writeText;

pid_t spawnHelper(std::vector<std::string> args) {
    args.insert(args.begin(), OBLEN_INI_WRITER);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

int waitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(IniFile, EveryCallGoesToTheFile) {
    TempDir dir;
    const auto path = dir / "a.ini";
    IniFile file(path);
    EXPECT_EQ(file.ReadInt("S", "K", -1), -1);
    EXPECT_TRUE(file.WriteInt("S", "K", 5));
    writeText(path, "[S]\nK=6\n");
    EXPECT_EQ(file.ReadInt("S", "K", -1), 6) << "no cached copy";
    EXPECT_TRUE(file.WriteText("S", "T", "text"));
    std::array<uint8_t, 2> block{9, 8};
    EXPECT_TRUE(file.WriteBlock("S", "B", block));
    block.fill(0);
    EXPECT_TRUE(file.ReadBlock("S", "B", block));
    EXPECT_EQ(block, (std::array<uint8_t, 2>{9, 8}));
    EXPECT_EQ(readText(path), "[S]\nK=6\nT=text\nB=090811\n");
}

TEST(IniFile, WriteIntoMissingFolderFailsAndCreatesNothing) {
    TempDir dir;
    IniFile file(dir / "missing" / "a.ini");
    EXPECT_FALSE(file.WriteInt("S", "K", 1));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(IniFile, ReplacingKeepsPermissionsAndSkipsUnchangedContent) {
    TempDir dir;
    const auto path = dir / "a.ini";
    writeText(path, "[S]\nK=1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    IniFile file(path);
    EXPECT_TRUE(file.WriteInt("S", "K", 2));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    const ino_t inode = info.st_ino;
    EXPECT_TRUE(file.WriteInt("S", "K", 2));
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_ino, inode) << "writing the value it already has does not replace the file";
}

TEST(IniTransaction, RefusedWriteLeavesTheFileUnchanged) {
    TempDir dir;
    const auto path = dir / "a.ini";
    writeText(path, "[S]\nK=1\n");
    IniTransaction transaction(path);
    EXPECT_TRUE(transaction.WriteInt("S", "K", 2));
    EXPECT_FALSE(transaction.WriteText("S", "T", "a\nb"));
    EXPECT_FALSE(transaction.commit());
    EXPECT_EQ(readText(path), "[S]\nK=1\n");
}

TEST(IniTransaction, BatchGivesTheSameBytesAsKeyByKeyWrites) {
    const ProfileSet set = test::crashSet(true);
    // An existing file with a comment, another key and the keys in another order must be
    // edited the same way by both paths.
    const std::string existing = "; kept\r\n[GROUP0]\r\nLIFT=1\r\nExtra=x\r\n[Other]\r\nA=1\r\n";
    for (const bool startEmpty : {true, false}) {
        TempDir byKey;
        TempDir batched;
        if (!startEmpty) {
            writeText(ProfileFile::path(byKey.path(), 0), existing);
            writeText(ProfileFile::path(batched.path(), 0), existing);
        }
        for (int i = 0; i < kProfileCount; ++i) {
            IniFile file(ProfileFile::path(byKey.path(), i));
            ProfileFile::writeProfileKeys(file, set, i);
        }
        ASSERT_TRUE(ProfileFile::writeAll(set, batched.path()));
        for (int i = 0; i < kProfileCount; ++i) {
            EXPECT_EQ(readText(ProfileFile::path(batched.path(), i)),
                      readText(ProfileFile::path(byKey.path(), i)))
                << "profile " << i + 1 << (startEmpty ? " new" : " existing");
        }
    }
}

// Every file the suite reads is read whole into memory: only regular files, and only up to a
// size no real file comes near, so that a device, a pipe or a huge file fails at once.
TEST(FileIo, ReadsOnlyRegularFilesUpToTheLimit) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    writeText(dir / "ok.ini", "[S]\nK=1\n");
    for (const auto& [name, size] :
         {std::pair{"limit", kMaxFileBytes}, {"over", kMaxFileBytes + 1}}) {
        writeText(dir / name, "");
        std::filesystem::resize_file(dir / name, size);
    }
    using Kind = ReadFailure::Kind;
    struct Case {
        std::filesystem::path path;
        std::optional<Kind> failure;
    };
    const Case cases[] = {
        {dir / "ok.ini", std::nullopt},          {dir / "limit", std::nullopt},
        {"/proc/self/status", std::nullopt}, // states size 0, yet has content
        {dir / "absent", Kind::Missing},         {dir / "ok.ini" / "below", Kind::Missing},
        {dir / "folder", Kind::NotARegularFile}, {dir / "pipe", Kind::NotARegularFile},
        {"/dev/zero", Kind::NotARegularFile},    {dir / "over", Kind::TooLarge},
    };
    for (const auto& c : cases) {
        ReadFailure failure{Kind::Unreadable, -1};
        const auto content = readFileBytes(c.path, nullptr, &failure);
        EXPECT_EQ(!content, c.failure.has_value()) << c.path;
        if (c.failure) {
            EXPECT_EQ(failure.kind, *c.failure) << c.path;
        } else if (content) {
            EXPECT_FALSE(content->empty()) << c.path;
        }
    }
    EXPECT_EQ(readFileBytes(dir / "limit")->size(), kMaxFileBytes);
    EXPECT_EQ(describe(ReadFailure{Kind::TooLarge, 0}), "larger than 1 MiB");
    EXPECT_EQ(describe(ReadFailure{Kind::Missing, ENOENT}), "No such file or directory");
}

// Whatever lies at the hidden temporary name beside a file (left by a writer that was killed,
// or put there by something else) never stops the file's writes and is never written through;
// a temporary of ours that a killed writer left is removed.
TEST(FileIo, LeftoversAtTheTemporaryNameNeitherStopWritesNorAreWrittenThrough) {
    TempDir dir;
    const auto path = dir / "a.ini";
    const auto elsewhere = dir / "elsewhere";
    writeText(elsewhere, "mine\n");
    enum class Leftover { Link, Folder, File };
    struct Case {
        const char* what;
        std::string name;
        Leftover kind;
        bool removed;
    };
    const Case cases[] = {
        {"a link", ".a.ini.tmp", Leftover::Link, true},
        {"a folder", ".a.ini.tmp", Leftover::Folder, false},
        {"a file", ".a.ini.tmp", Leftover::File, true},
        {"a temporary of a killed writer", ".a.ini.tmp-99999-7", Leftover::File, true},
        {"a link at a temporary's name", ".a.ini.tmp-99999-8", Leftover::Link, true},
    };
    int value = 0;
    for (const Case& c : cases) {
        const auto leftover = dir / c.name;
        switch (c.kind) {
        case Leftover::Link:
            std::filesystem::create_symlink(elsewhere, leftover);
            break;
        case Leftover::Folder:
            std::filesystem::create_directory(leftover);
            break;
        case Leftover::File:
            writeText(leftover, "half a file");
            break;
        }
        EXPECT_TRUE(IniFile(path).WriteInt("S", "K", ++value)) << c.what;
        EXPECT_EQ(IniFile(path).ReadInt("S", "K", -1), value) << c.what;
        EXPECT_EQ(readText(elsewhere), "mine\n") << c.what;
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(leftover)), !c.removed)
            << c.what;
        std::filesystem::remove_all(leftover);
    }
}

// The lock file is never opened through a link: a write then fails, and says why.
TEST(FileLock, ALinkAtTheLockNameIsNotFollowed) {
    TempDir dir;
    const auto path = dir / "a.ini";
    std::filesystem::create_symlink(dir / "elsewhere", lockPathFor(path));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(IniFile(path).WriteInt("S", "K", 1));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(log.find(lockPathFor(path).string()), std::string::npos) << log;
}

// An export replaces a regular file or makes a new one; a pipe, a device node or a folder at
// the target (or behind a link there) is refused and left as it is.
TEST(FileIo, AnExportReplacesOnlyARegularFile) {
    namespace fs = std::filesystem;
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "pipe", dir / "link-to-pipe");
    writeText(dir / "regular", "old\n");
    const bool haveDevice = ::mknod((dir / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    struct Case {
        std::string name;
        std::string refusal; // empty when the export is written
    };
    std::vector<Case> cases = {{"pipe", "not a regular file"},
                               {"folder", "Is a directory"},
                               {"link-to-pipe", "not a regular file"},
                               {"regular", ""},
                               {"new", ""}};
    if (haveDevice) {
        cases.push_back({"null", "not a regular file"});
    }
    for (const Case& c : cases) {
        const auto target = dir / c.name;
        const auto typeBefore = fs::symlink_status(target).type();
        WriteFailure failure;
        EXPECT_EQ(writeFileAtomically(target, "exported\n", &failure), c.refusal.empty()) << c.name;
        if (c.refusal.empty()) {
            EXPECT_EQ(readText(target), "exported\n") << c.name;
        } else {
            EXPECT_EQ(failure.kind, WriteFailure::Kind::NotARegularFile) << c.name;
            EXPECT_EQ(describe(failure), c.refusal) << c.name;
            EXPECT_EQ(fs::symlink_status(target).type(), typeBefore) << c.name;
        }
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 5u + (haveDevice ? 1 : 0)) << "no temporary file is left beside them";
}

TEST(IniFile, AFileTooLargeToReadIsNotReplaced) {
    TempDir dir;
    const auto path = dir / "huge.ini";
    writeText(path, "[S]\nK=1\n");
    std::filesystem::resize_file(path, kMaxFileBytes + 1);
    EXPECT_EQ(IniFile(path).ReadInt("S", "K", -1), -1);
    EXPECT_FALSE(IniFile(path).WriteInt("S", "K", 2));
    EXPECT_EQ(std::filesystem::file_size(path), kMaxFileBytes + 1);
}

TEST(FileLock, WritersInOtherProcessesWaitForTheLock) {
    TempDir dir;
    const auto path = dir / "a.ini";
    pid_t writer;
    {
        FileLock lock(path);
        ASSERT_TRUE(lock.locked());
        writer = spawnHelper({"keys", path.string(), "k", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(std::filesystem::exists(path)) << "the writer must wait for the lock";
    }
    EXPECT_EQ(waitExit(writer), 0);
    EXPECT_EQ(IniFile(path).ReadInt("Race", "k0", -1), 0);
}

TEST(IniFile, TwoProcessesWritingDifferentKeysLoseNothing) {
    TempDir dir;
    const auto path = dir / "shared.ini";
    constexpr int kKeys = 150;
    const pid_t first = spawnHelper({"keys", path.string(), "a", std::to_string(kKeys)});
    const pid_t second = spawnHelper({"keys", path.string(), "b", std::to_string(kKeys)});
    ASSERT_EQ(waitExit(first), 0);
    ASSERT_EQ(waitExit(second), 0);
    const auto doc = IniDocument::load(path);
    for (int k = 0; k < kKeys; ++k) {
        EXPECT_EQ(doc.ReadInt("Race", std::string("a").append(std::to_string(k)), -1), k);
        EXPECT_EQ(doc.ReadInt("Race", std::string("b").append(std::to_string(k)), -1), k);
    }
}

// Kills a process that keeps rewriting all five profile files at random moments; after each
// kill every file must be complete, each key holding the value of one of the two sets.
TEST(IniFile, KilledWriterNeverLeavesATornFile) {
    TempDir dir;
    TempDir reference[2];
    const ProfileSet sets[2] = {test::crashSet(false), test::crashSet(true)};
    for (int s = 0; s < 2; ++s) {
        ASSERT_TRUE(ProfileFile::writeAll(sets[s], reference[s].path()));
    }
    ASSERT_TRUE(ProfileFile::writeAll(sets[0], dir.path()));

    std::vector<IniDocument> expected[2];
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < kProfileCount; ++i) {
            expected[s].push_back(IniDocument::load(ProfileFile::path(reference[s].path(), i)));
        }
    }
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int sawSecond = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t writer = spawnHelper({"crash", dir.path().string()});
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        for (int i = 0; i < kProfileCount; ++i) {
            const auto path = ProfileFile::path(dir.path(), i);
            const std::string text = readText(path);
            ASSERT_FALSE(text.empty()) << "seed " << seed << " kill " << kill;
            const std::string first = expected[0][i].serialize();
            sawSecond += text == expected[1][i].serialize();
            if (text == first || text == expected[1][i].serialize()) {
                continue;
            }
            ADD_FAILURE() << "profile " << i + 1 << " is neither old nor new; seed " << seed << "\n"
                          << text;
            return;
        }
    }
    RecordProperty("files_seen_with_the_second_set", sawSecond);
}

} // namespace
} // namespace oblen
