// The Debian package that the install.package test builds with cpack, as a distribution
// checks it.
#include "tests/install/InstallSupport.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using test::runProgram;

const std::string kConffile = "etc/xdg/autostart/org.oblen.kx7.Tunelink.desktop";

fs::path package() {
    for (const auto& entry : fs::directory_iterator(OBLEN_PACKAGES)) {
        if (entry.path().extension() == ".deb") {
            return entry.path();
        }
    }
    return {};
}

// The files and links the package holds, without "./" and without folders.
std::set<std::string> packageFiles(const fs::path& deb) {
    std::set<std::string> files;
    std::istringstream listing(runProgram({"dpkg-deb", "--contents", deb.string()}).out);
    for (std::string line; std::getline(listing, line);) {
        const auto at = line.find(" ./");
        if (line.starts_with('d') || at == std::string::npos) {
            continue;
        }
        std::string path = line.substr(at + 3);
        if (const auto arrow = path.find(" -> "); arrow != std::string::npos) {
            path.erase(arrow);
        }
        files.insert(path);
    }
    return files;
}

bool isElf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, sizeof magic);
    return std::string(magic, sizeof magic) == "\x7f"
                                               "ELF";
}

class Package : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(m_deb.empty()) << "no package in " << OBLEN_PACKAGES; }
    std::string field(const std::string& name) const {
        return runProgram({"dpkg-deb", "--field", m_deb.string(), name}).out;
    }
    // The package's files unpacked under folder.
    void extractInto(const fs::path& folder) const {
        const auto extracted =
            runProgram({"dpkg-deb", "--extract", m_deb.string(), folder.string()});
        ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
    }

    fs::path m_deb = package();
};

TEST_F(Package, HoldsWhatAnInstallPutsInPlace) {
    test::TempDir root;
    ASSERT_EQ(test::installInto(root.path(), "/usr").exitCode, 0);
    EXPECT_EQ(packageFiles(m_deb), test::filesUnder(root.path()));
}

TEST_F(Package, NamesItsDependenciesAndItsConfigurationFile) {
    EXPECT_EQ(field("Package"), "oblen-kx7\n");
    EXPECT_EQ(field("Version"), std::string(OBLEN_VERSION) + "\n");
    const std::string depends = field("Depends");
    // Found by dpkg-shlibdeps in the programs.
    for (const char* dependency :
         {"libqt6widgets6", "libqt6dbus6", "libhidapi-hidraw0", "libudev1", "libstdc++6"}) {
        EXPECT_NE(depends.find(dependency), std::string::npos) << dependency << " in " << depends;
    }
    test::TempDir control;
    ASSERT_EQ(
        runProgram({"dpkg-deb", "--control", m_deb.string(), control.path().string()}).exitCode, 0);
    EXPECT_EQ(test::readText(control / "conffiles"), "/" + kConffile + "\n");
    for (const char* name : {"Homepage", "Maintainer"}) {
        EXPECT_EQ(field(name).find(".example"), std::string::npos) << field(name);
    }
    EXPECT_TRUE(field("Homepage").starts_with("https://")) << field("Homepage");
}

// lintian as a distribution runs it: no error and no warning. The info-level and pedantic tags
// that remain are each explained in the README.
TEST_F(Package, LintianFindsNoErrorOrWarningAndTheReadmeExplainsTheRest) {
    if (!OBLEN_HARDENED) {
        GTEST_SKIP() << "built without -DOBLEN_DEB_BUILDFLAGS=ON: not a build to package";
    }
    const auto lint = runProgram({"lintian", "-EvIL", "+pedantic", "--fail-on", "error,warning",
                                  "--color", "never", m_deb.string()},
                                 std::chrono::minutes(10));
    EXPECT_EQ(lint.exitCode, 0) << lint.out << lint.err;
    const std::string readme = test::readText(fs::path(OBLEN_SOURCE_DIR) / "README.md");
    const std::regex tagLine("^([EWIPX]): [^ ]+: ([a-z0-9-]+)");
    std::istringstream report(lint.out);
    for (std::string line; std::getline(report, line);) {
        std::smatch tag;
        if (!std::regex_search(line, tag, tagLine)) {
            continue;
        }
        EXPECT_TRUE(tag[1] != "E" && tag[1] != "W") << line;
        std::string quoted = "`"; // as the README writes it (not "`" + ...: GCC 12 -Wrestrict)
        quoted.append(tag[2].str()).append("`");
        EXPECT_NE(readme.find(quoted), std::string::npos)
            << line << "\nis not explained in the README's packaging section";
    }
}

// Two packages of one tree are the same bytes: time stamps, owners and the order of the
// entries do not depend on when or by whom they were built.
TEST_F(Package, IsTheSameBytesWhenBuiltAgain) {
    test::TempDir again;
    const auto built = test::buildPackage(again.path());
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    const auto compared = runProgram({"cmp", m_deb.string(), (again / m_deb.filename()).string()});
    EXPECT_EQ(compared.exitCode, 0) << compared.out << compared.err;
}

// The programs and the library: no symbols, debug information or compiler notes left, built
// position independent, with read-only relocations bound at start, calling glibc's checked
// functions where it has them (not every program does: see the lintian overrides).
TEST_F(Package, ProgramsAreStrippedAndHardened) {
    if (!OBLEN_HARDENED) {
        GTEST_SKIP() << "built without -DOBLEN_DEB_BUILDFLAGS=ON: not a build to package";
    }
    test::TempDir contents;
    extractInto(contents.path());
    int binaries = 0;
    int fortified = 0;
    for (const auto& entry : fs::recursive_directory_iterator(contents / "usr/lib/oblen-kx7")) {
        if (entry.is_symlink() || !entry.is_regular_file() || !isElf(entry.path())) {
            continue;
        }
        ++binaries;
        const std::string name = entry.path().filename().string();
        const std::string sections =
            runProgram({"readelf", "--wide", "--section-headers", entry.path().string()}).out;
        for (const char* section : {" .comment ", " .symtab ", " .debug_info "}) {
            EXPECT_EQ(sections.find(section), std::string::npos) << name << " has" << section;
        }
        const std::string headers =
            runProgram({"readelf", "--wide", "--file-header", "--program-headers", "--dynamic",
                        entry.path().string()})
                .out;
        EXPECT_NE(headers.find("Type:                              DYN"), std::string::npos)
            << name << " is no position-independent executable or shared object";
        EXPECT_NE(headers.find("GNU_RELRO"), std::string::npos) << name;
        EXPECT_NE(headers.find("BIND_NOW"), std::string::npos) << name;
        const std::string symbols =
            runProgram({"readelf", "--wide", "--dyn-syms", entry.path().string()}).out;
        fortified += std::regex_search(symbols, std::regex(" __[a-z]+_chk@")) ? 1 : 0;
    }
    EXPECT_GE(binaries, 4);
    EXPECT_GT(fortified, 0) << "built without -D_FORTIFY_SOURCE";
}

// The changelog the package carries is written from CHANGELOG.md: its newest entry must be the
// version packaged, or the release was not recorded there.
TEST_F(Package, ChangelogsNewestEntryIsThePackagedVersion) {
    test::TempDir contents;
    extractInto(contents.path());
    const auto changelog =
        runProgram({"gzip", "-dc", (contents / "usr/share/doc/oblen-kx7/changelog.gz").string()});
    ASSERT_EQ(changelog.exitCode, 0) << changelog.err;
    EXPECT_EQ(changelog.out.substr(0, changelog.out.find('\n')),
              std::string("oblen-kx7 (") + OBLEN_VERSION + ") unstable; urgency=medium");
}

// Installing for real changes the machine: only where that is what the machine is for.
TEST_F(Package, InstallsAndRemovesCleanly) {
    const char* ci = std::getenv("CI");
    if (::geteuid() != 0 || ci == nullptr || std::string(ci) != "true") {
        GTEST_SKIP() << "installs into the system: runs as root on CI (CI=true) only";
    }
    if (runProgram({"dpkg", "--status", "oblen-kx7"}).exitCode == 0) {
        GTEST_SKIP() << "oblen-kx7 is installed on this machine already; left as it is";
    }
    const auto files = packageFiles(m_deb);
    const auto installed =
        runProgram({"dpkg", "--install", m_deb.string()}, std::chrono::minutes(5));
    struct Purge {
        ~Purge() { runProgram({"dpkg", "--purge", "oblen-kx7"}, std::chrono::minutes(5)); }
    } purge;
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
    for (const auto& file : files) {
        EXPECT_TRUE(fs::exists("/" + file) || fs::is_symlink("/" + file)) << file;
    }
    EXPECT_EQ(runProgram({"/usr/bin/tunectl", "--version"}).out,
              std::string("tunectl ") + OBLEN_VERSION + "\n");

    ASSERT_EQ(runProgram({"dpkg", "--remove", "oblen-kx7"}, std::chrono::minutes(5)).exitCode, 0);
    for (const auto& file : files) {
        EXPECT_EQ(fs::exists("/" + file) || fs::is_symlink("/" + file), file == kConffile) << file;
    }
    EXPECT_FALSE(fs::exists("/usr/lib/oblen-kx7"));
    ASSERT_EQ(runProgram({"dpkg", "--purge", "oblen-kx7"}, std::chrono::minutes(5)).exitCode, 0);
    EXPECT_FALSE(fs::exists("/" + kConffile));
    EXPECT_NE(runProgram({"dpkg", "--status", "oblen-kx7"}).exitCode, 0);
}

} // namespace
} // namespace oblen
