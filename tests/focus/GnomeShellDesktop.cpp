#include "tests/focus/GnomeShellDesktop.h"

#include "tests/focus/FocusTestbed.h"
#include "tests/support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <cstdlib>

namespace oblen::test {

namespace fs = std::filesystem;

namespace {

const QString kHelper = QStringLiteral("org.oblen.kx7.TestShell");
constexpr char kHelperExtension[] = "oblen-kx7-test-helper@oblen.org";

bool onBus(const QString& name) {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name);
}

// The major version of the installed shell.
int shellVersion() {
    const std::string out =
        runProgram({"gnome-shell", "--version"}, kToolTimeout).out; // "GNOME Shell 43.9"
    const auto digit = out.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : std::atoi(out.c_str() + digit);
}

// A call with one text that answers true or false.
bool callShell(const QString& service, const QString& path, const QString& interface,
               const QString& method, const std::string& argument) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call << QString::fromStdString(argument);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    return !reply.arguments().isEmpty() && reply.arguments().front().toBool();
}

} // namespace

GnomeShellDesktop::GnomeShellDesktop(const fs::path& home)
    : m_extension(shellVersion() < 45 ? "oblen-kx7-focus-legacy@oblen.org"
                                      : "oblen-kx7-focus@oblen.org") {
    const fs::path extensions = home / ".local" / "share" / "gnome-shell" / "extensions";
    fs::create_directories(extensions);
    fs::copy(fs::path(OBLEN_GNOME_EXTENSIONS) / m_extension, extensions / m_extension);
    fs::copy(fs::path(OBLEN_GNOME_TEST_EXTENSIONS) / kHelperExtension,
             extensions / kHelperExtension);
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    update << QVariant::fromValue(
        QMap<QString, QString>{{QStringLiteral("HOME"), QString::fromStdString(home.string())}});
    QDBusConnection::sessionBus().call(update);
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    if (!enableExtensions({m_extension, kHelperExtension})) {
        return;
    }
    const fs::path runtime = m_folder / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string systemBus = "unix:path=" + (runtime / "system_bus").string();
    m_systemBus = std::make_unique<ChildProcess>(std::vector<std::string>{
        "/usr/bin/dbus-daemon", "--config-file=/usr/share/dbus-1/session.conf",
        "--address=" + systemBus, "--nofork"});
    m_shell = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                 "XDG_RUNTIME_DIR=" + runtime.string(),
                                 "DBUS_SYSTEM_BUS_ADDRESS=" + systemBus, "gnome-shell",
                                 "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                                 "1280x1024", "--wayland-display", "gnome-test"},
        (m_folder / "shell.log").string());
    // The helper is on the bus once the shell has started and closed its overview.
    m_ready = pollUntil([] { return onBus(kHelper); }, std::chrono::seconds(60));
    if (m_ready) {
        ::setenv("WAYLAND_DISPLAY", (runtime / "gnome-test").c_str(), 1);
        ::unsetenv("DISPLAY");
    }
}

GnomeShellDesktop::~GnomeShellDesktop() {
    m_shell.reset();
    m_systemBus.reset();
    ::unsetenv("WAYLAND_DISPLAY");
}

bool GnomeShellDesktop::enableExtensions(const std::vector<std::string>& uuids) {
    std::string list = "[";
    for (const auto& uuid : uuids) {
        list += (list.size() > 1 ? ", '" : "'") + uuid + "'";
    }
    return runProgram({"gsettings", "set", "org.gnome.shell", "enabled-extensions", list + "]"},
                      kToolTimeout)
               .exitCode == 0;
}

bool GnomeShellDesktop::focus(const std::string& appId) {
    return callShell(kHelper, QStringLiteral("/org/oblen/kx7/TestShell"), kHelper,
                     QStringLiteral("Focus"), appId);
}

bool GnomeShellDesktop::disableExtension(const std::string& uuid) {
    return callShell(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                     QStringLiteral("org.gnome.Shell.Extensions"),
                     QStringLiteral("DisableExtension"), uuid);
}

} // namespace oblen::test
