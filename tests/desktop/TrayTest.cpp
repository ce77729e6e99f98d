// The agent's tray icon and menu against the tray hosts of the desktops: a StatusNotifierItem
// host on the session bus, an XEmbed tray on the X server, and none at all. The agent runs as
// the user starts it, on the test's own bus and X server, with stand-ins for the configuration
// program and the beacon that log the messages they get.
#include "platform/SingleInstance.h"
#include "tests/desktop/ScreenCapture.h"
#include "tests/desktop/WestonServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/TempDir.h"
#include "tests/support/TunesimProcess.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XvfbServer.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QRect>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

// Last: Xlib's macros clash with the names of what comes before.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace oblen {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const QString kAgentName = QStringLiteral("org.oblen.kx7.Tunelink");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

int countLines(const fs::path& file, const std::string& line) {
    std::istringstream in(test::readText(file));
    int count = 0;
    for (std::string l; std::getline(in, l);) {
        count += l == line;
    }
    return count;
}

// The agent's answers come over the bus, the mouse's through the emulator's processes, and
// each look takes time of its own.
bool waitUntil(const std::function<bool()>& done) {
    return test::pollUntil(done, 15s);
}

bool waitForLine(const fs::path& file, const std::string& line, int count = 1) {
    return waitUntil([&] { return countLines(file, line) >= count; });
}

std::string firstLineStartingWith(const fs::path& file, const std::string& prefix) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        std::istringstream in(test::readText(file));
        for (std::string l; std::getline(in, l);) {
            if (l.rfind(prefix, 0) == 0) {
                return l.substr(prefix.size());
            }
        }
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

bool busNameOwned(const QString& name) {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
}

class Tray : public ::testing::Test {
  protected:
    Tray() {
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("DISPLAY", m_x.display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    void SetUp() override {
        ASSERT_TRUE(m_x.running());
        for (const auto& [peer, log] : {std::pair{"deck", m_configLog}, {"beacon", m_beaconLog}}) {
            m_peers.push_back(std::make_unique<test::ChildProcess>(
                std::vector<std::string>{OBLEN_BUS_PEER, peer, log.string()}));
            ASSERT_TRUE(waitForLine(log, "ready"));
        }
    }

    void startAgent() {
        m_agent = std::make_unique<test::ChildProcess>(std::vector<std::string>{OBLEN_TUNELINK},
                                                       m_agentLog.string());
        ASSERT_TRUE(waitUntil([] { return busNameOwned(kAgentName); }));
    }

    // Starts an XEmbed tray, then the agent; where the agent's icon docked.
    QRect startAgentInXEmbedTray() {
        const fs::path trayLog = m_home / "tray.log";
        m_peers.push_back(std::make_unique<test::ChildProcess>(
            std::vector<std::string>{OBLEN_XEMBED_TRAY, trayLog.string()}));
        EXPECT_TRUE(waitForLine(trayLog, "ready"));
        startAgent();
        std::istringstream docked(firstLineStartingWith(trayLog, "docked "));
        int x = -1, y = -1, width = 0, height = 0;
        docked >> x >> y >> width >> height;
        return {x, y, width, height};
    }

    // The exit sequence: both windows told to close, then the agent gone with its bus name and
    // its lock, leaving no process behind.
    void expectCleanExit(int closesToConfig) {
        EXPECT_TRUE(waitForLine(m_configLog, "Close", closesToConfig))
            << "the configuration program told";
        EXPECT_TRUE(waitForLine(m_beaconLog, "Close")) << "the beacon told";
        EXPECT_EQ(m_agent->wait(5000), 0) << "the agent ended by itself";
        EXPECT_FALSE(busNameOwned(kAgentName));
        EXPECT_TRUE(SingleInstance(SingleInstance::kAgentName).acquired()) << "its lock is free";
        EXPECT_EQ(test::readText(m_agentLog).find("QObject::"), std::string::npos)
            << test::readText(m_agentLog);
    }

    test::TempDir m_dir;
    test::ProgramHome m_home{m_dir.path()};
    test::XvfbServer m_x;
    fs::path m_data = m_home.data();
    fs::path m_configLog = m_home / "config.log";
    fs::path m_beaconLog = m_home / "beacon.log";
    fs::path m_agentLog = m_home / "agent.log";
    std::vector<std::unique_ptr<test::ChildProcess>> m_peers;
    std::unique_ptr<test::ChildProcess> m_agent;
};

QVariant property(const QString& service, const QString& path, const QString& interface,
                  const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
    return reply.arguments().isEmpty() ? QVariant()
                                       : reply.arguments().first().value<QDBusVariant>().variant();
}

// The largest of an item's icon pictures, width times height, checked against its bytes:
// a(iiay).
int largestIcon(const QDBusArgument& argument) {
    int largest = 0;
    argument.beginArray();
    while (!argument.atEnd()) {
        int width = 0, height = 0;
        QByteArray pixels;
        argument.beginStructure();
        argument >> width >> height >> pixels;
        argument.endStructure();
        if (pixels.size() == 4 * width * height) {
            largest = std::max(largest, width * height);
        }
    }
    argument.endArray();
    return largest;
}

// The tooltip's title: (s a(iiay) s s).
QString toolTipTitle(const QVariant& value) {
    const auto argument = value.value<QDBusArgument>();
    QString iconName, title, text;
    argument.beginStructure();
    argument >> iconName;
    largestIcon(argument);
    argument >> title >> text;
    argument.endStructure();
    return title;
}

// One entry of a dbusmenu: its id and what a host shows of it.
struct MenuEntry {
    int id = 0;
    QVariantMap properties;

    QString label() const { return properties.value(QStringLiteral("label")).toString(); }
    bool separator() const {
        return properties.value(QStringLiteral("type")).toString() == QLatin1String("separator");
    }
    bool enabled() const { return properties.value(QStringLiteral("enabled"), true).toBool(); }
    bool radio() const {
        return properties.value(QStringLiteral("toggle-type")).toString() == QLatin1String("radio");
    }
    bool checked() const { return properties.value(QStringLiteral("toggle-state")).toInt() == 1; }
};

// The top level of a dbusmenu layout: (u (i a{sv} av)), each child a variant (i a{sv} av).
std::vector<MenuEntry> menuEntries(const QString& service, const QString& path) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, kMenuInterface, QStringLiteral("GetLayout"));
    call << 0 << -1 << QStringList();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    std::vector<MenuEntry> entries;
    if (reply.arguments().size() != 2) {
        return entries;
    }
    const auto layout = reply.arguments()[1].value<QDBusArgument>();
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const auto entry = child.variant().value<QDBusArgument>();
        int childId = 0;
        QVariantMap childProperties;
        entry.beginStructure();
        entry >> childId >> childProperties;
        entry.endStructure();
        entries.push_back({childId, childProperties});
    }
    layout.endArray();
    layout.endStructure();
    return entries;
}

enum class Session { X11, Wayland };

void PrintTo(Session session, std::ostream* out) {
    *out << (session == Session::X11 ? "X11" : "Wayland");
}

// A StatusNotifierItem host serves X11 and Wayland sessions alike.
class StatusNotifierTray : public Tray, public ::testing::WithParamInterface<Session> {
  protected:
    void SetUp() override {
        Tray::SetUp();
        if (GetParam() == Session::Wayland) {
            m_weston = std::make_unique<test::WestonServer>();
            ASSERT_TRUE(m_weston->running());
            ::unsetenv("DISPLAY");
            ::setenv("QT_QPA_PLATFORM", "wayland", 1);
        }
    }

    std::unique_ptr<test::WestonServer> m_weston;
};

INSTANTIATE_TEST_SUITE_P(Sessions, StatusNotifierTray,
                         ::testing::Values(Session::X11, Session::Wayland), [](const auto& info) {
                             return info.param == Session::X11 ? "X11" : "Wayland";
                         });

TEST_P(StatusNotifierTray, HostShowsTheItemAndItsMenu) {
    const fs::path hostLog = m_home / "host.log";
    test::ChildProcess host({OBLEN_SNI_WATCHER, hostLog.string()});
    ASSERT_TRUE(waitForLine(hostLog, "ready"));
    startAgent();
    const QString item = QString::fromStdString(firstLineStartingWith(hostLog, "item "));
    ASSERT_FALSE(item.isEmpty()) << "the agent's item registered with the host";

    EXPECT_EQ(toolTipTitle(property(item, kItemPath, kItemInterface, QStringLiteral("ToolTip"))),
              QStringLiteral("Oblen KX7 Gaming Mouse\nMouse not connected"));
    const bool hasIcon =
        largestIcon(property(item, kItemPath, kItemInterface, QStringLiteral("IconPixmap"))
                        .value<QDBusArgument>()) > 0 ||
        !property(item, kItemPath, kItemInterface, QStringLiteral("IconName")).toString().isEmpty();
    EXPECT_TRUE(hasIcon) << "an icon, as pixels or by name";

    // A left click while the configuration program runs closes it.
    QDBusMessage activate =
        QDBusMessage::createMethodCall(item, kItemPath, kItemInterface, QStringLiteral("Activate"));
    activate << 10 << 10;
    QDBusConnection::sessionBus().call(activate);
    EXPECT_TRUE(waitForLine(m_configLog, "Close"));
    EXPECT_EQ(m_agent->wait(0), -1) << "and the agent runs on";

    const auto menuPath =
        property(item, kItemPath, kItemInterface, QStringLiteral("Menu")).value<QDBusObjectPath>();
    ASSERT_FALSE(menuPath.path().isEmpty());
    QDBusMessage aboutToShow = QDBusMessage::createMethodCall(item, menuPath.path(), kMenuInterface,
                                                              QStringLiteral("AboutToShow"));
    aboutToShow << 0;
    QDBusConnection::sessionBus().call(aboutToShow);
    const auto entries = menuEntries(item, menuPath.path());
    ASSERT_GE(entries.size(), 3u);
    const MenuEntry& exit = entries.back();
    const MenuEntry& appProfiles = entries[entries.size() - 3];
    EXPECT_EQ(appProfiles.label(), QStringLiteral("Profiles by application..."));
    EXPECT_EQ(entries[entries.size() - 2].label(), QStringLiteral("Open Oblen KX7 settings"));
    EXPECT_EQ(exit.label(), QStringLiteral("Exit"));

    // The configuration program runs: it opens the dialog over its window.
    QDBusMessage openRules = QDBusMessage::createMethodCall(item, menuPath.path(), kMenuInterface,
                                                            QStringLiteral("Event"));
    openRules << appProfiles.id << QStringLiteral("clicked")
              << QVariant::fromValue(QDBusVariant(QVariant(0))) << 0u;
    QDBusConnection::sessionBus().call(openRules);
    EXPECT_TRUE(waitForLine(m_configLog, "ShowApplicationProfiles"));

    QDBusMessage click = QDBusMessage::createMethodCall(item, menuPath.path(), kMenuInterface,
                                                        QStringLiteral("Event"));
    click << exit.id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QVariant(0)))
          << 0u;
    QDBusConnection::sessionBus().call(click);
    expectCleanExit(2);
}

// Presses and releases a pointer button or a key on the X server, as a hand does.
class XInput {
  public:
    explicit XInput(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}
    ~XInput() { XCloseDisplay(m_display); }
    void click(int x, int y, unsigned button) {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XSync(m_display, False);
        std::this_thread::sleep_for(100ms);
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        XSync(m_display, False);
    }
    void key(KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XSync(m_display, False);
    }

  private:
    Display* m_display;
};

TEST_F(Tray, XEmbedTrayDocksTheIconAndItsClicksWork) {
    const QRect icon = startAgentInXEmbedTray();
    ASSERT_GE(icon.x(), 0) << "the agent's icon docked in the tray";
    std::this_thread::sleep_for(300ms); // the icon maps and takes input

    XInput input(m_x.display());
    input.click(icon.center().x(), icon.center().y(), Button1);
    EXPECT_TRUE(waitForLine(m_configLog, "Close"))
        << "a left click closes the configuration program";

    input.click(icon.center().x(), icon.center().y(), Button3);
    std::this_thread::sleep_for(500ms); // the menu pops up and takes the keyboard
    input.key(XK_Up);                   // from no entry, Up goes to the last one: exit
    input.key(XK_Return);
    expectCleanExit(2);
}

// The mouse's profiles in the menu, against the emulated mouse.
class TrayWithMouse : public Tray {
  protected:
    void SetUp() override {
        Tray::SetUp();
        ASSERT_TRUE(m_mouse.running());
    }
    std::string activeProfileByte() const {
        std::string out;
        m_mouse.control({"peek", "0x2C", "1"}, &out);
        return out;
    }
    bool connected() const {
        return property(kAgentName, QStringLiteral("/org/oblen/kx7/Agent"),
                        QStringLiteral("org.oblen.kx7.Agent1"), QStringLiteral("Connected"))
            .toBool();
    }

    test::TunesimProcess m_mouse{
        OBLEN_TUNESIM, std::vector<std::string>{"--memory", (m_home / "mem.bin").string()}};
};

// Choosing a profile in the menu switches the mouse as "tunectl profile activate" does; the
// check, the stage line and the tooltip follow the mouse, whoever switched it.
TEST_F(TrayWithMouse, TheMenuSwitchesProfilesAndFollowsTheMouse) {
    const fs::path hostLog = m_home / "host.log";
    test::ChildProcess host({OBLEN_SNI_WATCHER, hostLog.string()});
    ASSERT_TRUE(waitForLine(hostLog, "ready"));
    startAgent();
    const QString item = QString::fromStdString(firstLineStartingWith(hostLog, "item "));
    ASSERT_FALSE(item.isEmpty());
    const QString menu = property(item, kItemPath, kItemInterface, QStringLiteral("Menu"))
                             .value<QDBusObjectPath>()
                             .path();
    const auto entries = [&] { return menuEntries(item, menu); };
    const auto checkedProfile = [&] {
        const auto now = entries();
        for (std::size_t i = 0; i < now.size() && now[i].radio(); ++i) {
            if (now[i].checked()) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    };
    const auto toolTip = [&] {
        return toolTipTitle(property(item, kItemPath, kItemInterface, QStringLiteral("ToolTip")));
    };
    ASSERT_TRUE(waitUntil([&] { return checkedProfile() == 1; })) << "the mouse's own profile";

    const auto menuNow = entries();
    ASSERT_EQ(menuNow.size(), 10u)
        << "five profiles, the stage, a separator, profiles by application, Open and Exit";
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(menuNow[i].radio()) << i;
        EXPECT_TRUE(menuNow[i].enabled()) << i;
        EXPECT_EQ(menuNow[i].label(), QStringLiteral("Profile %1").arg(i + 1));
    }
    const MenuEntry& stage = menuNow[5];
    EXPECT_FALSE(stage.enabled()) << "a line to read, not a command";
    EXPECT_TRUE(stage.label().startsWith(QStringLiteral("Stage ")) &&
                stage.label().endsWith(QStringLiteral(" DPI")))
        << stage.label().toStdString();
    EXPECT_TRUE(menuNow[6].separator());

    QDBusMessage choose =
        QDBusMessage::createMethodCall(item, menu, kMenuInterface, QStringLiteral("Event"));
    choose << menuNow[3].id << QStringLiteral("clicked")
           << QVariant::fromValue(QDBusVariant(QVariant(0))) << 0u;
    QDBusConnection::sessionBus().call(choose);
    EXPECT_TRUE(waitUntil([&] { return activeProfileByte() == "03\n"; }))
        << "the mouse switched to profile 4";
    EXPECT_TRUE(waitUntil([&] { return checkedProfile() == 4; }));
    EXPECT_TRUE(waitUntil([&] {
        return toolTip() == QStringLiteral("Oblen KX7 Gaming Mouse\nMouse connected\nProfile 4\n") +
                                entries()[5].label();
    })) << toolTip().toStdString();

    ASSERT_EQ(m_mouse.control({"press", "profile", "2"}), 0);
    EXPECT_TRUE(waitUntil([&] { return checkedProfile() == 2; })) << "the mouse's own button";
    EXPECT_TRUE(waitUntil([&] { return toolTip().contains(QStringLiteral("\nProfile 2\n")); }));

    ASSERT_EQ(m_mouse.control({"unplug"}), 0);
    EXPECT_TRUE(waitUntil([&] { return !entries()[0].enabled(); })) << "no mouse, no profiles";
    EXPECT_EQ(checkedProfile(), 0);
    EXPECT_EQ(entries()[5].label(), QStringLiteral("Mouse not connected"));
    EXPECT_EQ(toolTip(), QStringLiteral("Oblen KX7 Gaming Mouse\nMouse not connected"));
    EXPECT_EQ(m_agent->stop(), 0);
}

// On an XEmbed tray the same menu pops up at a right click and is worked with the keyboard.
TEST_F(TrayWithMouse, XEmbedMenuSwitchesTheProfile) {
    const QRect icon = startAgentInXEmbedTray();
    ASSERT_GE(icon.x(), 0);
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    std::this_thread::sleep_for(300ms); // the icon maps and takes input

    XInput input(m_x.display());
    input.click(icon.center().x(), icon.center().y(), Button3);
    std::this_thread::sleep_for(500ms); // the menu pops up and takes the keyboard
    const std::unique_ptr<test::ScreenCapture> screen = test::xScreenCapture(m_x.display());
    test::keepScreenshot(screen->grab(), "tray-menu-xembed");
    for (int entry = 1; entry <= 4; ++entry) {
        input.key(XK_Down); // from no entry, Down goes to the first: Profile 1
    }
    input.key(XK_Return);
    EXPECT_TRUE(waitUntil([&] { return activeProfileByte() == "03\n"; }));
    EXPECT_EQ(m_agent->stop(), 0);
}

TEST_F(Tray, WithoutAnyTrayTheAgentRunsOnAndSaysSoOnce) {
    startAgent();
    std::this_thread::sleep_for(500ms);
    const std::string log = test::readText(m_agentLog);
    const std::string notice = "no system tray: running without an icon";
    const auto first = log.find(notice);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(notice, first + 1), std::string::npos) << "once";
    EXPECT_EQ(m_agent->wait(0), -1) << "the agent runs on";
    EXPECT_TRUE(busNameOwned(kAgentName));
    EXPECT_EQ(m_agent->stop(), 0);
}

} // namespace
} // namespace oblen

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
