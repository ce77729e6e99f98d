#include "CommandLine.h"
#include "DBusMessageSender.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char** argv) {
    // Qt's D-Bus module wants an application object; tunectl runs no event loop.
    QCoreApplication application(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    oblen::tunectl::CommandLine command(std::move(args), std::cout, std::cerr);
    oblen::DBusMessageSender sender;
    const int code = oblen::tunectl::runTunectl(command, sender);
    std::cout.flush();
    return code;
}
