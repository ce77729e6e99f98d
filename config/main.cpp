// tunedeck: the configuration program of the Oblen KX7 gaming mouse.
#include "cli/ProgramArguments.h"
#include "config/MainWindow.h"
#include "config/session/AgentLauncher.h"
#include "config/session/DeckLog.h"
#include "config/session/DeckService.h"
#include "config/session/DeckSession.h"
#include "controls/SkinPalette.h"
#include "platform/BusName.h"
#include "platform/BusNames.h"
#include "platform/DeckProxy.h"
#include "platform/DesktopDisplay.h"
#include "platform/QtLogSink.h"
#include "platform/SessionBusLoss.h"
#include "platform/SingleInstance.h"
#include "settings/Folders.h"
#include "settings/Log.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProcess>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <utility>

namespace {

using namespace oblen;

} // namespace

int main(int argc, char** argv) {
    installQtLogSink();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The configuration program of the Oblen KX7 gaming mouse: profiles, buttons, DPI stages,\n"
        "lighting, import and export. It starts the agent tunelink when that does not run; a\n"
        "second start brings the open window forward.\n\n"
        "Environment:\n"
        "  OBLEN_DEBUG=1  write debug texts to standard error"));
    const QCommandLineOption appProfiles(
        QStringLiteral("application-profiles"),
        QStringLiteral("Open the dialog of profiles by application (over the window that runs, "
                       "if one does)."));
    parser.addOption(appProfiles);
    if (const auto exitCode =
            parseProgramArguments(parser, QStringLiteral("tunedeck"), argc, argv)) {
        return *exitCode;
    }
    SingleInstance instance(SingleInstance::kConfigName);
    if (!instance.acquired()) {
        // One configuration window is enough: bring the one that runs forward instead.
        QCoreApplication application(argc, argv);
        DeckProxy deck(QString::fromLatin1(bus::kDeckService), QString::fromLatin1(bus::kDeckPath),
                       QDBusConnection::sessionBus());
        (parser.isSet(appProfiles) ? deck.ShowApplicationProfiles() : deck.Activate())
            .waitForFinished();
        return 0;
    }
    switch (const DesktopDisplay display = DesktopDisplay::find(); display.state) {
    case DesktopDisplay::State::None:
        std::cerr << "tunedeck: the configuration program needs a desktop session "
                     "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
        return 1;
    case DesktopDisplay::State::Unreachable:
        std::cerr << "tunedeck: the display (" << display.named << ") does not answer\n";
        return 1;
    case DesktopDisplay::State::Reachable:
        break;
    }
    QApplication application(argc, argv);
    // Qt's own dialogs (import, export) open over the dark skin in its colours; Fusion is the
    // style that draws with the palette as given.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(SkinPalette::palette());
    // The first caption waits for the list of the system's fonts, which takes a few ms to read;
    // another core reads it while the window is built.
    const std::jthread fontList([] { QFontDatabase::families(); });
    // The desktop matches the window to its entry (name, icon) by this; on Wayland it is the
    // window's app id.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.oblen.kx7.Tunedeck"));
    const Folders folders = Folders::find();
    AgentClient agent;
    DeckSession session(folders.DataFolder, agent);
    session.load();
    MainWindow window(session, folders.InstallFolder);
    window.show();
    if (parser.isSet(appProfiles)) {
        QObject::connect(&window, &MainWindow::firstFrameShown, &window,
                         &MainWindow::showApplicationProfiles);
    }
    const auto startAgent = [program = folders.InstallFolder / "tunelink"] {
        if (!QProcess::startDetached(QString::fromStdString(program.string()), {})) {
            qCWarning(lcDeck, "tunedeck: cannot start %s", program.c_str());
        }
    };
    // Started at start-up, and again for an apply that finds it gone.
    agent.setStarter(startAgent);
    AgentLauncher launcher(agent, startAgent);
    // The bus and the agent need not hold up the first frame: they follow it, or half a
    // second, should the display not draw the window yet.
    DeckService service(session);
    // While a window of ours is in front the agent leaves the mouse's changes to it.
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &service,
                     [&service](Qt::ApplicationState state) {
                         service.setActive(state == Qt::ApplicationActive);
                     });
    std::unique_ptr<BusName> name;
    bool connected = false;
    const auto connectToAgent = [&] {
        if (std::exchange(connected, true)) {
            return;
        }
        if (service.publish()) {
            name = BusName::claim(QString::fromLatin1(bus::kDeckService));
        }
        if (!name) {
            qCWarning(lcDeck, "tunedeck: no session bus name; the agent cannot reach this window");
        }
        launcher.start();
    };
    QObject::connect(&window, &MainWindow::firstFrameShown, connectToAgent);
    QTimer::singleShot(500, connectToAgent);
    // The session ended: its bus is gone, and the window with it.
    SessionBusLoss busLoss;
    QObject::connect(&busLoss, &SessionBusLoss::lost, &application, &QApplication::quit);
    return application.exec();
}
