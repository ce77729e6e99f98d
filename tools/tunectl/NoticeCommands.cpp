#include "tools/tunectl/NoticeCommands.h"

#include "settings/Folders.h"
#include "settings/NoticeSettings.h"

namespace oblen::tunectl {

int runNotices(CommandLine& command) {
    const auto& args = command.args();
    const auto dataFolder = Folders::find().DataFolder;
    NoticeSettings settings(dataFolder);
    if (args.size() == 1) {
        command.out() << (settings.mouseChanges() ? "on" : "off") << "\n";
        return kExitOk;
    }
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) {
        return command.usageError("usage: tunectl notices [on|off]");
    }
    // The agent reads the file at its next notice; it need not be running.
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    if (!settings.setMouseChanges(args[1] == "on")) {
        return command.failure("cannot write " + NoticeSettings::path(dataFolder).string());
    }
    return kExitOk;
}

} // namespace oblen::tunectl
