#include "tools/tunectl/CommandLine.h"

#include "tools/tunectl/AgentCommands.h"
#include "tools/tunectl/AppCommands.h"
#include "tools/tunectl/BusCommands.h"
#include "tools/tunectl/MacroCommands.h"
#include "tools/tunectl/MouseWatch.h"
#include "tools/tunectl/NoticeCommands.h"
#include "tools/tunectl/ProfileCommands.h"

namespace oblen::tunectl {

namespace {
constexpr std::string_view kUsage =
    "usage: tunectl apply | profile [activate N] | status | watch [--json] | notices [on|off]\n"
    "       tunectl profiles show [--json] | reset N|all | export N FILE | import N FILE\n"
    "       tunectl macros list | show NAME [--json] | import FILE | export NAME FILE | "
    "delete NAME\n"
    "       tunectl apps [add ID N | remove ID | default N|none | on | off | focus]\n"
    "       tunectl send|post [--to agent|config|beacon] MSG [WPARAM LPARAM]";
}

int CommandLine::usageError(std::string_view message) {
    m_err << "tunectl: " << message << "\n";
    return kExitUsage;
}

int CommandLine::failure(std::string_view message) {
    m_err << "tunectl: " << message << "\n";
    return kExitFailed;
}

void CommandLine::warning(std::string_view message) {
    m_err << "tunectl: " << message << "\n";
}

int CommandLine::mouseNotWritten(std::string_view message) {
    m_err << "tunectl: " << message << "\n";
    return kExitMouseNotWritten;
}

std::optional<int> parseProfileNumber(std::string_view text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') {
        return text[0] - '0';
    }
    return std::nullopt;
}

std::string_view usageText() {
    return kUsage;
}

int runTunectl(CommandLine& command) {
    const auto& args = command.args();
    if (args.empty()) {
        return command.usageError("missing command; try 'tunectl help'");
    }
    if (args[0] == "profiles") {
        return runProfileCommand(command);
    }
    if (args[0] == "macros") {
        return runMacroCommand(command);
    }
    if (args[0] == "apps") {
        return runAppCommand(command);
    }
    if (args[0] == "apply") {
        return runApply(command);
    }
    if (args[0] == "profile") {
        return runProfile(command);
    }
    if (args[0] == "status") {
        return runStatus(command);
    }
    if (args[0] == "watch") {
        return runWatch(command);
    }
    if (args[0] == "notices") {
        return runNotices(command);
    }
    if (args[0] == "send" || args[0] == "post") {
        return runBusCommand(command);
    }
    if (args[0] == "--help" || args[0] == "help") {
        command.out() << kUsage << "\n";
        return kExitOk;
    }
    return command.usageError("unknown command '" + args[0] + "'; try 'tunectl help'");
}

} // namespace oblen::tunectl
