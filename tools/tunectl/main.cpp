#include "CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    oblen::tunectl::CommandLine command(std::move(args), std::cout, std::cerr);
    const int code = oblen::tunectl::runTunectl(command);
    std::cout.flush();
    return code;
}
