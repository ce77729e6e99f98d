// "cmake --install" into a temporary DESTDIR: where every file goes, the desktop files as the
// desktop's own tools judge them, and the uninstall target.
#include "InstallSupport.h"
#include "TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using test::filesUnder;
using test::installInto;
using test::runCommand;

const std::string kApp = "usr/lib/oblen-kx7/";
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
        ASSERT_EQ(installed.code, 0) << installed.err;
    }
    fs::path path(const std::string& relative) const { return m_root.path() / relative; }

    test::TempDir m_root;
};

TEST_F(Install, PutsEachFileInItsPlaceAndNothingElse) {
    std::set<std::string> expected{
        kApp + "device.ini",
        "etc/xdg/autostart/org.oblen.kx7.Tunelink.desktop",
        "usr/lib/udev/rules.d/70-oblen-kx7.rules",
        "usr/share/man/man1/tunectl.1.gz",
        "usr/share/man/man1/tunesim.1.gz",
    };
    for (const auto& program : kLinkedPrograms) {
        expected.insert(kApp + program);
        expected.insert("usr/bin/" + program);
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
        if (!file.starts_with(kApp + "images/")) {
            installed.insert(file);
        }
    }
    EXPECT_EQ(installed, expected);

    // The skin as the build laid it out, picture for picture.
    EXPECT_EQ(filesUnder(path(kApp + "images")),
              filesUnder(fs::path(OBLEN_BUILD_DIR) / "bin/images"));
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
    for (const auto& entry :
         {path("etc/xdg/autostart/org.oblen.kx7.Tunelink.desktop"), deckEntry}) {
        const auto result = runCommand({"desktop-file-validate", entry.string()});
        EXPECT_EQ(result.code, 0) << entry << "\n" << result.out << result.err;
        EXPECT_EQ(result.out, "") << "hints and warnings count too";
    }
    const auto result = runCommand({"appstreamcli", "validate", "--no-net", metainfo.string()});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
}

TEST_F(Install, ManPagesRenderWithoutWarnings) {
    for (const char* page : {"tunectl.1.gz", "tunesim.1.gz"}) {
        const fs::path file = path(std::string("usr/share/man/man1/") + page);
        const auto result =
            runCommand({"sh", "-c", "gzip -dc '" + file.string() + "' | groff -man -Tutf8 -ww -z"});
        EXPECT_EQ(result.code, 0) << page;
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
        ASSERT_EQ(installed.code, 0) << c.prefix << "\n" << installed.err;
        EXPECT_TRUE(fs::exists(root / (c.autostart + "/org.oblen.kx7.Tunelink.desktop")))
            << c.prefix;
        EXPECT_EQ(c.autostart.starts_with("etc/"), fs::exists(root / "etc")) << c.prefix;
    }
}

TEST(Uninstall, RemovesEveryInstalledFileAndTheInstallFolder) {
    test::TempDir root;
    ASSERT_EQ(installInto(root.path(), "/usr/local").code, 0);
    const auto removed = runCommand({"env", "DESTDIR=" + root.path().string(), OBLEN_CMAKE,
                                     "--build", OBLEN_BUILD_DIR, "--target", "uninstall"});
    ASSERT_EQ(removed.code, 0) << removed.out << removed.err;
    EXPECT_EQ(filesUnder(root.path()), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(root / "usr/local/lib/oblen-kx7"));
    EXPECT_TRUE(fs::exists(root / "usr/local/bin")) << "shared folders stay";
}

} // namespace
} // namespace oblen
