// "cmake --install" into a temporary DESTDIR: where every file goes, the desktop files as the
// desktop's own tools judge them, the software-centre entry, and the uninstall target.
#include "tests/install/InstallSupport.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using test::filesUnder;
using test::installInto;
using test::runProgram;

const std::string kApp = "usr/lib/oblen-kx7/";
const std::string kSkin = "usr/share/oblen-kx7/images";
const std::vector<std::string> kLinkedPrograms = [] {
    std::vector<std::string> programs{"tunelink", "tunectl", "tunesim"};
    if (OBLEN_WITH_TUNEDECK) {
        programs.push_back("tunedeck");
    }
    return programs;
}();

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto at = [&](int i) {
        return header[i] << 24 | header[i + 1] << 16 | header[i + 2] << 8 | header[i + 3];
    };
    return {at(16), at(20)};
}

std::string firstMatch(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}

class Install : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto installed = installInto(m_root.path(), "/usr");
        ASSERT_EQ(installed.exitCode, 0) << installed.err;
    }
    fs::path path(const std::string& relative) const { return m_root.path() / relative; }

    test::TempDir m_root;
};

TEST_F(Install, PutsEachFileInItsPlaceAndNothingElse) {
    std::set<std::string> expected{
        kApp + "device.ini",
        "etc/xdg/autostart/org.oblen.kx7.Tunelink.desktop",
        "usr/lib/udev/rules.d/70-oblen-kx7.rules",
        "usr/share/doc/oblen-kx7/copyright",
        "usr/share/doc/oblen-kx7/changelog.gz",
        "usr/share/lintian/overrides/oblen-kx7",
        kApp + "images",
        kApp + "kwin/oblen-kx7-focus.js",
    };
    for (const char* extension :
         {"oblen-kx7-focus@oblen.org", "oblen-kx7-focus-legacy@oblen.org"}) {
        for (const char* file : {"extension.js", "metadata.json"}) {
            expected.insert(std::string("usr/share/gnome-shell/extensions/") + extension + "/" +
                            file);
        }
    }
    for (const auto& program : kLinkedPrograms) {
        expected.insert(kApp + program);
        expected.insert("usr/bin/" + program);
        expected.insert("usr/share/man/man1/" + program + ".1.gz");
    }
    if (OBLEN_WITH_TUNEDECK) {
        expected.insert("usr/share/applications/org.oblen.kx7.Tunedeck.desktop");
        expected.insert("usr/share/metainfo/org.oblen.kx7.Tunedeck.metainfo.xml");
    }
    if (OBLEN_WITH_KEYTAP) {
        expected.insert(kApp + "libkeytap.so");
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string icon = "usr/share/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/org.oblen.kx7.Tunedeck.png";
        expected.insert(icon);
        EXPECT_EQ(pngSize(path(icon)), std::make_pair(size, size)) << icon;
    }
    std::set<std::string> installed;
    for (const auto& file : filesUnder(m_root.path())) {
        if (!file.starts_with(kSkin + "/")) {
            installed.insert(file);
        }
    }
    EXPECT_EQ(installed, expected);

    // The skin as the build laid it out, picture for picture, found beside the programs.
    EXPECT_EQ(filesUnder(path(kSkin)), filesUnder(fs::path(OBLEN_BUILD_DIR) / "bin/images"));
    EXPECT_EQ(fs::read_symlink(path(kApp + "images")), "../../share/oblen-kx7/images");
    EXPECT_TRUE(fs::exists(path(kApp + "images/0409/strings/skins.ini")));
}

TEST_F(Install, ProgramsInBinAreRelativeLinksIntoTheInstallFolder) {
    for (const auto& program : kLinkedPrograms) {
        const fs::path link = path("usr/bin/" + program);
        ASSERT_TRUE(fs::is_symlink(link)) << program;
        EXPECT_EQ(fs::read_symlink(link), fs::path("../lib/oblen-kx7") / program);
        const auto status = fs::status(link);
        EXPECT_TRUE((status.permissions() & fs::perms::others_exec) != fs::perms::none) << program;
    }
}

// device.ini and the udev rule name the same mouse, or the agent looks for a mouse the user
// may not open.
TEST_F(Install, DeviceIniAndUdevRuleNameTheSameMouse) {
    const std::string ini = test::readText(path(kApp + "device.ini"));
    const std::string rule = test::readText(path("usr/lib/udev/rules.d/70-oblen-kx7.rules"));
    const std::string vendor = firstMatch(ini, "VendorId=0x([0-9A-Fa-f]{4})");
    const std::string product = firstMatch(ini, "ProductId=0x([0-9A-Fa-f]{4})");
    ASSERT_FALSE(vendor.empty());
    ASSERT_FALSE(product.empty());
    EXPECT_EQ(firstMatch(rule, "ATTRS\\{idVendor\\}==\"([0-9A-Fa-f]{4})\""), vendor);
    EXPECT_EQ(firstMatch(rule, "ATTRS\\{idProduct\\}==\"([0-9A-Fa-f]{4})\""), product);
    EXPECT_NE(rule.find("TAG+=\"uaccess\""), std::string::npos);
}

TEST_F(Install, DesktopEntriesAndMetainfoPassTheirValidators) {
    // Before the configuration program is built its entries are not installed; the build's
    // copies are what an install will carry.
    const fs::path dist = fs::path(OBLEN_BUILD_DIR) / "dist";
    const fs::path deckEntry =
        OBLEN_WITH_TUNEDECK ? path("usr/share/applications/org.oblen.kx7.Tunedeck.desktop")
                            : fs::path(OBLEN_SOURCE_DIR) / "dist/org.oblen.kx7.Tunedeck.desktop";
    const fs::path metainfo = OBLEN_WITH_TUNEDECK
                                  ? path("usr/share/metainfo/org.oblen.kx7.Tunedeck.metainfo.xml")
                                  : dist / "org.oblen.kx7.Tunedeck.metainfo.xml";
    const fs::path autostart = path("etc/xdg/autostart/org.oblen.kx7.Tunelink.desktop");
    for (const auto& entry : {autostart, deckEntry}) {
        const auto result = runProgram({"desktop-file-validate", entry.string()});
        EXPECT_EQ(result.exitCode, 0) << entry << "\n" << result.out << result.err;
        EXPECT_EQ(result.out, "") << "hints and warnings count too";
    }
    const auto result = runProgram({"appstreamcli", "validate", "--no-net", metainfo.string()});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;

    // A session skips the entry once the agent is removed, instead of failing to start it.
    const std::string entry = test::readText(autostart);
    EXPECT_EQ(firstMatch(entry, "\nTryExec=(.*)\n"), firstMatch(entry, "\nExec=(\\S*)"));
}

// What a software centre shows and matches: the licence, the releases, the screenshots as the
// repository holds them at this version's tag, and the mouse it is for.
TEST_F(Install, MetainfoNamesLicenceReleasesScreenshotsAndTheConfiguredMouse) {
    if (!OBLEN_WITH_TUNEDECK) {
        GTEST_SKIP() << "the configuration program is not part of this build";
    }
    const std::string xml =
        test::readText(path("usr/share/metainfo/org.oblen.kx7.Tunedeck.metainfo.xml"));
    EXPECT_EQ(firstMatch(xml, "<project_license>(.*)</project_license>"), "MIT");
    EXPECT_EQ(firstMatch(xml, "<release version=\"([^\"]*)\" date=\"\\d{4}-\\d\\d-\\d\\d\">"),
              OBLEN_VERSION)
        << "the newest release is this version";

    const std::string homepage = firstMatch(xml, "<url type=\"homepage\">(.*)</url>");
    ASSERT_TRUE(homepage.starts_with("https://")) << homepage;
    EXPECT_EQ(homepage.find(".example"), std::string::npos) << homepage;
    const std::string atVersion = homepage + "/raw/v" + OBLEN_VERSION + "/";
    const std::regex image("<image>(.*)</image>");
    int screenshots = 0;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), image);
         it != std::sregex_iterator(); ++it, ++screenshots) {
        const std::string url = (*it)[1];
        ASSERT_TRUE(url.starts_with(atVersion)) << url;
        EXPECT_TRUE(fs::is_regular_file(fs::path(OBLEN_SOURCE_DIR) / url.substr(atVersion.size())))
            << url << " is no file of the repository";
    }
    EXPECT_GT(screenshots, 0);

    const std::string ini = test::readText(path(kApp + "device.ini"));
    const auto upper = [](std::string hex) {
        std::transform(hex.begin(), hex.end(), hex.begin(), ::toupper);
        return hex;
    };
    const std::string modalias = "usb:v" + upper(firstMatch(ini, "VendorId=0x([0-9A-Fa-f]{4})")) +
                                 "p" + upper(firstMatch(ini, "ProductId=0x([0-9A-Fa-f]{4})")) +
                                 "d*";
    EXPECT_EQ(firstMatch(xml, "<modalias>(.*)</modalias>"), modalias);
}

TEST_F(Install, ManPagesRenderWithoutWarnings) {
    for (const auto& program : kLinkedPrograms) {
        const std::string page = program + ".1.gz";
        const fs::path file = path("usr/share/man/man1/" + page);
        const auto result =
            runProgram({"sh", "-c", "gzip -dc '" + file.string() + "' | groff -man -Tutf8 -ww -z"});
        EXPECT_EQ(result.exitCode, 0) << page;
        EXPECT_EQ(result.err, "") << page;
    }
}

// Whether a prefix is the system's decides where the agent's autostart entry goes: only
// /etc/xdg/autostart is searched by the desktops, and a private prefix must not write there.
TEST(InstallPrefix, AutostartEntryGoesWhereTheDesktopLooksForIt) {
    const struct {
        std::string prefix;
        std::string autostart;
    } cases[] = {
        {"/usr", "etc/xdg/autostart"},
        {"/usr/local", "etc/xdg/autostart"},
        {"/home/someone/.local", "home/someone/.local/etc/xdg/autostart"},
    };
    for (const auto& c : cases) {
        test::TempDir root;
        const auto installed = installInto(root.path(), c.prefix);
        ASSERT_EQ(installed.exitCode, 0) << c.prefix << "\n" << installed.err;
        EXPECT_TRUE(fs::exists(root / (c.autostart + "/org.oblen.kx7.Tunelink.desktop")))
            << c.prefix;
        EXPECT_EQ(c.autostart.starts_with("etc/"), fs::exists(root / "etc")) << c.prefix;
    }
}

test::ProgramResult uninstallFrom(const fs::path& destdir) {
    return runProgram({"env", "DESTDIR=" + destdir.string(), OBLEN_CMAKE, "--build",
                       OBLEN_BUILD_DIR, "--target", "uninstall"});
}

// cpack installs the package's files as well: the uninstall still removes what the last
// "cmake --install" put in place, and not what the package holds.
TEST(Uninstall, RemovesEveryInstalledFileAndTheSuitesFoldersAlsoAfterPackaging) {
    for (const bool packaged : {false, true}) {
        SCOPED_TRACE(packaged ? "a package built after the install" : "right after the install");
        test::TempDir root;
        ASSERT_EQ(installInto(root.path(), "/usr/local").exitCode, 0);
        if (packaged) {
            test::TempDir packages;
            const auto built = test::buildPackage(packages.path());
            ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
        }
        const auto removed = uninstallFrom(root.path());
        ASSERT_EQ(removed.exitCode, 0) << removed.out << removed.err;
        EXPECT_EQ(filesUnder(root.path()), std::set<std::string>{});
        EXPECT_FALSE(fs::exists(root / "usr/local/lib/oblen-kx7"));
        EXPECT_FALSE(fs::exists(root / "usr/local/share/oblen-kx7"));
        EXPECT_FALSE(fs::exists(root / "usr/local/share/doc/oblen-kx7"));
        EXPECT_TRUE(fs::exists(root / "usr/local/bin")) << "shared folders stay";
    }
}

// The manifest names a file of the install and one more: anything the install into the prefix
// did not put in place makes the uninstall refuse the whole manifest.
TEST(Uninstall, RefusesAManifestThatNamesFilesOutsideThePrefix) {
    const std::string autostart = "/etc/xdg/autostart/org.oblen.kx7.Tunelink.desktop";
    const struct {
        std::string prefix;
        std::string file;
        bool removed;
    } cases[] = {
        {"/usr/local", "/usr/local/lib/oblen-kx7/device.ini", true},
        {"/usr/local", autostart, true},
        {"/opt/kx7", "/opt/kx7" + autostart, true},
        {"/opt/kx7", autostart, false}, // a private prefix keeps its entry under itself
        {"/usr/local", "/usr/bin/tunectl", false},
        {"/usr/local", "/usr/localbin/tunectl", false},
        {"/usr/local", "/usr/local/../bin/tunectl", false},
        {"/usr/local", "usr/local/bin/tunectl", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix + " and " + c.file);
        test::TempDir root;
        test::TempDir records;
        const std::string own = c.prefix + "/bin/tunectl";
        for (const auto& file : {own, c.file}) {
            fs::create_directories((root.path() / fs::path(file).relative_path()).parent_path());
            test::writeText(root.path() / fs::path(file).relative_path(), "installed");
        }
        test::writeText(records / "manifest", own + "\n" + c.file + "\n");
        test::writeText(records / "prefix", c.prefix);
        const auto result = runProgram({"env", "DESTDIR=" + root.path().string(), OBLEN_CMAKE,
                                        "-DMANIFEST=" + (records / "manifest").string(),
                                        "-DPREFIX_FILE=" + (records / "prefix").string(),
                                        "-DOWN_DIRS=lib/oblen-kx7", "-P",
                                        std::string(OBLEN_SOURCE_DIR) + "/dist/Uninstall.cmake"});
        EXPECT_EQ(result.exitCode == 0, c.removed) << result.out << result.err;
        EXPECT_EQ(filesUnder(root.path()).empty(), c.removed);
    }
}

} // namespace
} // namespace oblen
