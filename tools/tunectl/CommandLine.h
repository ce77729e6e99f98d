#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oblen::tunectl {

// kExitFailed: the agent does not run, or a file error. kExitMouseNotWritten: the files were
// written but the mouse was not (no agent, no mouse, or the write broke off).
enum ExitCode : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2, kExitMouseNotWritten = 3 };

// The arguments after the program name, the streams to answer on, and helpers that keep
// every error to one line.
class CommandLine {
  public:
    CommandLine(std::vector<std::string> args, std::ostream& out, std::ostream& err)
        : m_args(std::move(args)), m_out(out), m_err(err) {}

    const std::vector<std::string>& args() const { return m_args; }
    std::ostream& out() { return m_out; }

    int usageError(std::string_view message);
    int failure(std::string_view message);
    int mouseNotWritten(std::string_view message);
    // A line on standard error that does not end the command.
    void warning(std::string_view message);

  private:
    std::vector<std::string> m_args;
    std::ostream& m_out;
    std::ostream& m_err;
};

// A profile number 1-5 as typed; nothing for anything else.
std::optional<int> parseProfileNumber(std::string_view text);

int runTunectl(CommandLine& command);

// The commands and their arguments, as "tunectl help" shows them.
std::string_view usageText();

} // namespace oblen::tunectl
