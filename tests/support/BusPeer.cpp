// A stand-in for one program of the suite on the test's session bus, for tests that run the
// programs as processes:
//   bus_peer agent LOG ANSWER [DATA_FOLDER]   the agent's API, answered as FakeAgent takes it
//   bus_peer deck|beacon LOG                  the configuration program's or the beacon's
// It writes "ready" into LOG once it owns the name, then each call as a line as it comes, and
// ends on SIGTERM.
#include "platform/TerminationSignals.h"
#include "tests/support/FakeAgent.h"
#include "tests/support/FakeWindow.h"

#include <QCoreApplication>
#include <QTimer>
#include <fstream>
#include <functional>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const std::string role = argc > 2 ? argv[1] : "";
    if (!(role == "agent" && argc >= 4) && role != "deck" && role != "beacon") {
        return 2;
    }
    const std::string log = argv[2];
    std::function<std::vector<std::string>()> calls;
    std::unique_ptr<oblen::test::FakeAgent> agent;
    std::unique_ptr<oblen::test::FakeWindow> window;
    if (role == "agent") {
        agent = std::make_unique<oblen::test::FakeAgent>(argv[3], argc > 4 ? argv[4] : "");
        if (!agent->ready()) {
            return 1;
        }
        calls = [&] { return agent->calls(); };
    } else {
        window = std::make_unique<oblen::test::FakeWindow>(
            role == "deck" ? oblen::test::FakeWindow::Program::Deck
                           : oblen::test::FakeWindow::Program::Beacon);
        if (!window->ready()) {
            return 1;
        }
        calls = [&] { return window->calls(); };
    }
    std::ofstream(log, std::ios::app) << "ready" << std::endl;
    // The calls are answered on the stand-in's own thread; this one writes them down.
    std::size_t written = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const auto now = calls();
        std::ofstream out(log, std::ios::app);
        for (; written < now.size(); ++written) {
            out << now[written] << std::endl;
        }
    });
    poll.start(5);
    oblen::TerminationSignals termination;
    QObject::connect(&termination, &oblen::TerminationSignals::received, &application,
                     &QCoreApplication::quit);
    return application.exec();
}
