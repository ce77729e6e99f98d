#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>

namespace oblen {

// Whether a program takes words after its options (a command and its arguments).
enum class PositionalArguments { Refused, Accepted };

// Parses a Qt program's command line before it starts anything (and before it needs a
// display): --help and --version are answered on standard output, a wrong option or argument
// in one line on standard error. Add the program's own options to the parser first. Returns
// the exit code when the program should end at once (0 after help or version, 2 after a
// mistake); nothing when it should run with what the parser holds.
std::optional<int>
parseProgramArguments(QCommandLineParser& parser, const QString& name, int argc, char** argv,
                      PositionalArguments positional = PositionalArguments::Refused);

} // namespace oblen
