// tunelink: the per-user agent of the Oblen KX7 gaming mouse.
#include "agent/Agent.h"
#include "agent/AgentLog.h"
#include "cli/ProgramArguments.h"
#include "device/CombinedDeviceAccess.h"
#include "device/hid/HidDeviceAccess.h"
#include "device/sim/SimDeviceAccess.h"
#include "platform/DBusSessionLocker.h"
#include "platform/DesktopDisplay.h"
#include "platform/FreedesktopNotices.h"
#include "platform/GioDesktopLauncher.h"
#include "platform/PlatformServices.h"
#include "platform/QtLogSink.h"
#include "platform/SessionBusLoss.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Both the mouse's hidraw nodes and the emulated mouse's socket are watched, a real mouse
// winning, unless TUNELINK_DEVICE names the one to use.
std::unique_ptr<oblen::DeviceAccess> createDeviceAccess() {
    using namespace oblen;
    const char* chosen = std::getenv("TUNELINK_DEVICE");
    const std::string_view transport = chosen != nullptr ? chosen : "";
    if (transport == "hid") {
        return std::make_unique<HidDeviceAccess>();
    }
    if (transport == "sim") {
        return std::make_unique<SimDeviceAccess>();
    }
    if (!transport.empty()) {
        qCWarning(lcAgent, "tunelink: TUNELINK_DEVICE is 'hid' or 'sim', not '%s'; watching both",
                  chosen);
    }
    return std::make_unique<CombinedDeviceAccess>(std::make_unique<HidDeviceAccess>(),
                                                  std::make_unique<SimDeviceAccess>());
}

// Empty when the folder can be written.
std::string whyNotWritable(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) {
        return "it is not a folder";
    }
    return ::access(folder.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
}

} // namespace

int main(int argc, char** argv) {
    using namespace oblen;
    installQtLogSink();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The Oblen KX7 gaming mouse's agent: keeps the mouse in step with the profile files,\n"
        "performs its host functions and applies its pointer settings. One runs per user.\n"
        "The mouse plugged in is used, else the emulated mouse (tunesim) when it runs.\n\n"
        "Environment:\n"
        "  TUNELINK_DEVICE=hid  use only a mouse plugged in\n"
        "  TUNELINK_DEVICE=sim  use only the emulated mouse\n"
        "  OBLEN_DEBUG=1        write debug texts to standard error"));
    if (const auto exitCode =
            parseProgramArguments(parser, QStringLiteral("tunelink"), argc, argv)) {
        return *exitCode;
    }
    SingleInstance instance(SingleInstance::kAgentName);
    if (!instance.acquired()) {
        return 0; // an agent runs already
    }
    // One agent serves the mouse and the files of a home, though the home may be logged in to
    // twice: the second would write the mouse and the connection flag under the first.
    const Folders folders = Folders::find();
    std::error_code ignored;
    std::filesystem::create_directories(folders.DataFolder, ignored);
    SingleInstance home(".tunelink", folders.DataFolder);
    if (!home.acquired()) {
        // The lock lives in the data folder: one the user cannot write holds none.
        if (const std::string why = whyNotWritable(folders.DataFolder); !why.empty()) {
            std::cerr << "tunelink: the data folder " << folders.DataFolder
                      << " cannot be written: " << why << "\n";
            return 1;
        }
        std::cerr << "tunelink: an agent of another session serves this home's mouse\n";
        return 0;
    }
    // Without a display the agent still serves the mouse, with nothing to show: no tray, no
    // progress window, and no configuration window it would start for nobody to see.
    const DesktopDisplay display = DesktopDisplay::find();
    const bool headless = display.state != DesktopDisplay::State::Reachable;
    if (display.state == DesktopDisplay::State::Unreachable) {
        qCWarning(lcAgent, "tunelink: the display (%s) does not answer; running without windows",
                  display.named.c_str());
    }
    if (headless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (headless) {
        // Only for this process: a program it starts finds the environment as it was.
        qunsetenv("QT_QPA_PLATFORM");
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("org.oblen.kx7.Tunelink"));
    application.setQuitOnLastWindowClosed(false);

    Agent::Services services;
    services.device = createDeviceAccess();
    services.pointer = createPointerBackend();
    services.keys = createKeySynthesizer();
    services.locker = std::make_unique<DBusSessionLocker>();
    services.launcher = std::make_unique<GioDesktopLauncher>();
    services.notices = std::make_unique<FreedesktopNotices>(
        QStringLiteral("Oblen KX7 Gaming Mouse"),
        QString::fromStdString(Agent::iconFile(folders.InstallFolder).string()),
        QStringLiteral("org.oblen.kx7.Tunelink"));

    // Everything the agent offers goes through the session bus.
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::cerr << "tunelink: no D-Bus session bus ("
                  << QDBusConnection::sessionBus().lastError().message().toStdString() << ")\n";
        return 1;
    }
    Agent agent(folders, std::move(services),
                headless ? Agent::Windows::None : Agent::Windows::Shown);
    if (!agent.create()) {
        return 0; // the agent's name is taken: another agent answers
    }
    QObject::connect(&agent, &Agent::finished, &application, &QApplication::quit);
    // Ended by the session or by kill: the agent still takes its leave (the flag says no
    // mouse is connected any more).
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &application,
                     &QApplication::quit);
    // The session ended: its bus is gone, and so is everybody who could ask anything.
    SessionBusLoss busLoss;
    QObject::connect(&busLoss, &SessionBusLoss::lost, &application, &QApplication::quit);
    return application.exec();
}
