// Launching the browser and the mail program from fake desktop entries, and locking the
// session against mock screen savers. Runs under dbus-run-session.
#include "platform/DBusSessionLocker.h"
#include "platform/GioDesktopLauncher.h"
#include "platform/HostActions.h"
#include "tests/platform/FakeHostServices.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace oblen {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The started program's line, once it has written all of it.
bool waitForLine(const fs::path& path) {
    for (int attempt = 0; attempt < 300; ++attempt) {
        const std::string text = test::readText(path);
        if (!text.empty() && text.back() == '\n') {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// A temporary HOME with a fake browser and mail program registered as the defaults; set up
// before GIO first looks at the desktop entries.
class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("HOME", m_home.path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_home / "share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (m_home / "nowhere").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (m_home / "nowhere").c_str(), 1);
        fs::create_directories(m_home / "bin");
        fs::create_directories(m_home / "share" / "applications");
        fs::create_directories(m_home / "config");
    }
    void addProgram(const std::string& name, const std::string& scheme, const std::string& args) {
        const fs::path script = m_home / "bin" / name;
        test::writeText(script, "#!/bin/sh\necho \"$#:$*\" > \"" +
                                    (m_home / (name + ".out")).string() + "\"\n");
        ::chmod(script.c_str(), 0755);
        test::writeText(m_home / "share" / "applications" / (name + ".desktop"),
                        "[Desktop Entry]\nType=Application\nName=" + name +
                            "\nExec=" + script.string() + " " + args +
                            "\nMimeType=x-scheme-handler/" + scheme + ";\n");
        std::ofstream(m_home / "config" / "mimeapps.list", std::ios::app)
            << (m_mimeHeader ? "" : "[Default Applications]\n") << "x-scheme-handler/" << scheme
            << "=" << name << ".desktop\n";
        m_mimeHeader = true;
    }

    test::TempDir m_home;
    bool m_mimeHeader = false;
};

TEST_F(Desktop, MailProgramStartsFromItsQuotedPathWithoutArguments) {
    addProgram("fakemail", "mailto", "-compose %u");
    GioDesktopLauncher launcher;
    EXPECT_EQ(launcher.mailCommand(),
              std::string("\"").append((m_home / "bin" / "fakemail").string()) + "\" -compose %u");
    test::FakeHost host;
    HostServices services{host, host, launcher, [](auto) {}};
    ASSERT_TRUE(HostActions(services).perform(38));
    ASSERT_TRUE(waitForLine(m_home / "fakemail.out"));
    EXPECT_EQ(test::readText(m_home / "fakemail.out"), "0:\n");
}

TEST_F(Desktop, BrowserStartsWithoutAnAddress) {
    addProgram("fakebrowser", "https", "%u");
    GioDesktopLauncher launcher;
    test::FakeHost host;
    HostServices services{host, host, launcher, [](auto) {}};
    ASSERT_TRUE(HostActions(services).perform(31));
    ASSERT_TRUE(waitForLine(m_home / "fakebrowser.out"));
    EXPECT_EQ(test::readText(m_home / "fakebrowser.out"), "0:\n") << "it opens its home page";
}

TEST_F(Desktop, WithoutHandlersNothingOpens) {
    GioDesktopLauncher launcher;
    EXPECT_EQ(launcher.mailCommand(), "");
    EXPECT_FALSE(launcher.openBrowserHome());
}

// A python-dbusmock screen saver on the session bus with a Lock method.
class MockScreenSaver {
  public:
    MockScreenSaver(const std::string& name, const std::string& path, const fs::path& log) {
        m_pid = ::fork();
        if (m_pid == 0) {
            // Debian's interpreter, which has python3-dbusmock, whatever else is first in PATH.
            ::execl("/usr/bin/python3", "python3", "-m", "dbusmock", "--session", "-l", log.c_str(),
                    name.c_str(), path.c_str(), name.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        for (int attempt = 0; attempt < 500 && !m_ready; ++attempt) {
            GVariant* reply = g_dbus_connection_call_sync(
                bus, name.c_str(), path.c_str(), "org.freedesktop.DBus.Mock", "AddMethod",
                g_variant_new("(sssss)", "", "Lock", "", "", ""), nullptr, G_DBUS_CALL_FLAGS_NONE,
                1000, nullptr, nullptr);
            if (reply) {
                g_variant_unref(reply);
                m_ready = true;
            } else {
                std::this_thread::sleep_for(20ms);
            }
        }
        g_object_unref(bus);
    }
    ~MockScreenSaver() {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    bool ready() const { return m_ready; }

  private:
    pid_t m_pid = -1;
    bool m_ready = false;
};

TEST(SessionLock, TheFirstScreenSaverThatAnswersLocks) {
    test::TempDir dir;
    // No system bus, so that logind is never asked to lock a real session.
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + (dir / "no-system-bus").string()).c_str(),
             1);
    DBusSessionLocker locker;
    EXPECT_FALSE(locker.lock()) << "nobody to lock the session";
    {
        MockScreenSaver gnome("org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", dir / "gnome.log");
        ASSERT_TRUE(gnome.ready()) << "python3-dbusmock is needed";
        EXPECT_TRUE(locker.lock());
        EXPECT_NE(test::readText(dir / "gnome.log").find("Lock"), std::string::npos);
        MockScreenSaver freedesktop("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                    dir / "fd.log");
        ASSERT_TRUE(freedesktop.ready());
        const std::string gnomeBefore = test::readText(dir / "gnome.log");
        EXPECT_TRUE(locker.lock());
        EXPECT_NE(test::readText(dir / "fd.log").find("Lock"), std::string::npos) << "asked first";
        EXPECT_EQ(test::readText(dir / "gnome.log"), gnomeBefore) << "and so GNOME's is not asked";
    }
}

} // namespace
} // namespace oblen
