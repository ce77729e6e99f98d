// The Debian package that the install.package test builds with cpack.
#include "InstallSupport.h"
#include "TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using test::runCommand;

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
    std::istringstream listing(runCommand({"dpkg-deb", "--contents", deb.string()}).out);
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

class Package : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(m_deb.empty()) << "no package in " << OBLEN_PACKAGES; }
    std::string field(const std::string& name) const {
        return runCommand({"dpkg-deb", "--field", m_deb.string(), name}).out;
    }

    fs::path m_deb = package();
};

TEST_F(Package, HoldsWhatAnInstallPutsInPlace) {
    test::TempDir root;
    ASSERT_EQ(test::installInto(root.path(), "/usr").code, 0);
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
    ASSERT_EQ(runCommand({"dpkg-deb", "--control", m_deb.string(), control.path().string()}).code,
              0);
    EXPECT_EQ(test::readText(control / "conffiles"), "/" + kConffile + "\n");
}

// Installing for real changes the machine: only where that is what the machine is for.
TEST_F(Package, InstallsAndRemovesCleanly) {
    const char* ci = std::getenv("CI");
    if (::geteuid() != 0 || ci == nullptr || std::string(ci) != "true") {
        GTEST_SKIP() << "installs into the system: runs as root on CI (CI=true) only";
    }
    if (runCommand({"dpkg", "--status", "oblen-kx7"}).code == 0) {
        GTEST_SKIP() << "oblen-kx7 is installed on this machine already; left as it is";
    }
    const auto files = packageFiles(m_deb);
    const auto installed = runCommand({"dpkg", "--install", m_deb.string()}, 300000);
    struct Purge {
        ~Purge() { runCommand({"dpkg", "--purge", "oblen-kx7"}, 300000); }
    } purge;
    ASSERT_EQ(installed.code, 0) << installed.out << installed.err;
    for (const auto& file : files) {
        EXPECT_TRUE(fs::exists("/" + file) || fs::is_symlink("/" + file)) << file;
    }
    EXPECT_EQ(runCommand({"/usr/bin/tunectl", "--version"}).out,
              std::string("tunectl ") + OBLEN_VERSION + "\n");

    ASSERT_EQ(runCommand({"dpkg", "--remove", "oblen-kx7"}, 300000).code, 0);
    for (const auto& file : files) {
        EXPECT_EQ(fs::exists("/" + file) || fs::is_symlink("/" + file), file == kConffile) << file;
    }
    EXPECT_FALSE(fs::exists("/usr/lib/oblen-kx7"));
    ASSERT_EQ(runCommand({"dpkg", "--purge", "oblen-kx7"}, 300000).code, 0);
    EXPECT_FALSE(fs::exists("/" + kConffile));
    EXPECT_NE(runCommand({"dpkg", "--status", "oblen-kx7"}).code, 0);
}

} // namespace
} // namespace oblen
