#include "cli/ProgramArguments.h"
#include "tools/tunectl/CommandLine.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <iostream>

namespace {

// Without an event loop Qt holds back the signals the bus sent (its welcome among them) and
// hands them to its bus thread only at exit, where decoding them races the teardown of the
// type registry and prints warnings. Let them through now, then make a round trip: its answer
// comes after every one of them.
void settleBus() {
    QCoreApplication::processEvents();
    if (const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface()) {
        bus->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCommandLineParser parser;
    // Options after the command belong to the command ("profiles show --json").
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.setApplicationDescription(
        QStringLiteral("The Oblen KX7 gaming mouse's command-line tool: profiles, macros and "
                       "messages to its agent.\n\n") +
        QString::fromUtf8(oblen::tunectl::usageText()));
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("One of the above."),
                                 QStringLiteral("command [arguments...]"));
    if (const auto exitCode = oblen::parseProgramArguments(
            parser, QStringLiteral("tunectl"), argc, argv, oblen::PositionalArguments::Accepted)) {
        return *exitCode;
    }
    // Qt's D-Bus module wants an application object; only "tunectl watch" runs its event loop.
    QCoreApplication application(argc, argv);
    // The command's words as they came, byte for byte (file names need not be UTF-8); the
    // parser took nothing after them.
    const auto count = static_cast<int>(parser.positionalArguments().size());
    std::vector<std::string> args(argv + argc - count, argv + argc);
    oblen::tunectl::CommandLine command(std::move(args), std::cout, std::cerr);
    const int code = oblen::tunectl::runTunectl(command);
    std::cout.flush();
    settleBus();
    return code;
}
