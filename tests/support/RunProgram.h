#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace oblen::test {

// What a program printed and how it ended.
struct ProgramResult {
    int exitCode = -1; // -1 when a signal ended it, 124 when it had to be stopped
    std::string out;
    std::string err;
};

// Runs a program (argv[0] a path or a name on PATH) with no input and waits for it, at most
// timeout; then it is killed.
ProgramResult runProgram(const std::vector<std::string>& argv,
                         std::chrono::milliseconds timeout = std::chrono::minutes(1));

} // namespace oblen::test
