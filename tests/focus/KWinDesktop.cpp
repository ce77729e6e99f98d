#include "tests/focus/KWinDesktop.h"

#include "tests/focus/FocusTestbed.h"
#include "tests/support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <cstdlib>

namespace oblen::test {

namespace fs = std::filesystem;

namespace {

QDBusMessage callScripting(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                                       QStringLiteral("org.kde.kwin.Scripting"), method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
}

} // namespace

KWinDesktop::KWinDesktop() {
    const fs::path kwin = m_folder / "kwin_wayland";
    fs::copy_file("/usr/bin/kwin_wayland", kwin);
    const fs::path runtime = m_folder / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    m_kwin = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                 "XDG_RUNTIME_DIR=" + runtime.string(), "KWIN_COMPOSE=Q",
                                 kwin.string(), "--virtual", "--width", "1280", "--height", "1024",
                                 "--socket", "kwin-test", "--no-lockscreen",
                                 "--no-global-shortcuts", "--no-kactivities"},
        (m_folder / "kwin.log").string());
    const fs::path socket = runtime / "kwin-test";
    m_ready = pollUntil([&] {
        return fs::exists(socket) && QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                         QStringLiteral("org.kde.KWin"));
    });
    if (m_ready) {
        ::setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
        ::unsetenv("DISPLAY");
    }
}

KWinDesktop::~KWinDesktop() {
    m_kwin.reset();
    ::unsetenv("WAYLAND_DISPLAY");
}

bool KWinDesktop::focus(const std::string& appId) {
    const QString name = QStringLiteral("test-focus-%1").arg(++m_scripts);
    const fs::path script = m_folder / (name.toStdString() + ".js");
    writeText(script, "var windows = workspace.windowList ? workspace.windowList()"
                      " : workspace.clientList();\n"
                      "for (var i = 0; i < windows.length; ++i) {\n"
                      "    if (windows[i].caption === \"" +
                          appId +
                          "\") {\n"
                          "        if (workspace.windowList) workspace.activeWindow = windows[i];\n"
                          "        else workspace.activeClient = windows[i];\n"
                          "    }\n"
                          "}\n");
    const bool loaded =
        callScripting(QStringLiteral("loadScript"), {QString::fromStdString(script.string()), name})
            .type() == QDBusMessage::ReplyMessage;
    // Each script runs once, at its start; it stays loaded under its own name, doing nothing.
    return loaded && callScripting(QStringLiteral("start")).type() == QDBusMessage::ReplyMessage;
}

bool KWinDesktop::scriptLoaded(const std::string& name) {
    const QDBusMessage reply =
        callScripting(QStringLiteral("isScriptLoaded"), {QString::fromStdString(name)});
    return !reply.arguments().isEmpty() && reply.arguments().front().toBool();
}

} // namespace oblen::test
