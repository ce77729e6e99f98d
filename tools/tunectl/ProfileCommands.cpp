#include "tools/tunectl/ProfileCommands.h"

#include "settings/Folders.h"
#include "settings/ProfileFile.h"
#include "tools/tunectl/ProfileSetJson.h"
#include "tools/tunectl/ProfileSetText.h"

namespace oblen::tunectl {
namespace {

struct Context {
    CommandLine& command;
    Folders folders;
    ProfileSet set;
};

int writeAllOrFail(Context& context) {
    prepareDataFolder(context.folders.DataFolder);
    if (!ProfileFile::writeAll(context.set, context.folders.DataFolder)) {
        return context.command.failure("cannot write the profile files in " +
                                       context.folders.DataFolder.string());
    }
    return kExitOk;
}

int show(Context& context, const std::vector<std::string>& args) {
    if (args.size() > 3 || (args.size() == 3 && args[2] != "--json")) {
        return context.command.usageError("usage: tunectl profiles show [--json]");
    }
    if (args.size() == 3) {
        writeProfileSetJson(context.command.out(), context.set);
    } else {
        writeProfileSetText(context.command.out(), context.set);
    }
    return kExitOk;
}

int reset(Context& context, const std::vector<std::string>& args) {
    if (args.size() != 3) {
        return context.command.usageError("usage: tunectl profiles reset N|all");
    }
    if (args[2] == "all") {
        ResetAllProfiles(context.set);
    } else if (const auto number = parseProfileNumber(args[2])) {
        ResetProfile(context.set, *number - 1);
    } else {
        return context.command.usageError("profile must be 1-5 or all, not '" + args[2] + "'");
    }
    return writeAllOrFail(context);
}

int exportOrImport(Context& context, const std::vector<std::string>& args) {
    const bool isExport = args[1] == "export";
    if (args.size() != 4) {
        return context.command.usageError("usage: tunectl profiles " + args[1] + " N FILE");
    }
    const auto number = parseProfileNumber(args[2]);
    if (!number) {
        return context.command.usageError("profile must be 1-5, not '" + args[2] + "'");
    }
    const std::filesystem::path file = args[3];
    ProfileRecord& record = context.set.profiles[*number - 1];
    if (isExport) {
        WriteFailure failure;
        if (!ProfileFile::exportProfile(record, file, &failure)) {
            return context.command.failure("cannot write " + file.string() + ": " +
                                           describe(failure));
        }
        return kExitOk;
    }
    ReadFailure failure;
    switch (ProfileFile::importProfile(record, file, &failure)) {
    case ProfileFile::ImportResult::Unreadable:
        return context.command.failure("cannot read " + file.string() + ": " + describe(failure));
    case ProfileFile::ImportResult::NotAProfile:
        return context.command.failure(file.string() +
                                       " is not an exported profile (no [GROUP] section)");
    case ProfileFile::ImportResult::Imported:
        break;
    }
    // A file from elsewhere may hold anything; it is repaired as a loaded profile is.
    const auto replaced = RepairImportedProfile(record, *number - 1);
    if (!replaced.empty()) {
        std::string values;
        for (const auto& value : replaced) {
            values += (values.empty() ? "" : ", ") + value;
        }
        context.command.warning("replaced values out of range: " + values);
    }
    return writeAllOrFail(context);
}

} // namespace

int runProfileCommand(CommandLine& command) {
    const auto& args = command.args();
    if (args.size() < 2) {
        return command.usageError("usage: tunectl profiles show|reset|export|import ...");
    }
    Context context{command, Folders::find(), {}};
    const std::string& verb = args[1];
    if (verb != "show" && verb != "reset" && verb != "export" && verb != "import") {
        return command.usageError("unknown profiles command '" + verb + "'");
    }
    // Defaults in place of a file that cannot be read would pass for the user's settings, in
    // what is shown, exported or written back alike.
    if (const auto problem = ProfileFile::load(context.set, context.folders.DataFolder)) {
        return command.failure(ProfileFile::describe(*problem));
    }
    if (verb == "show") {
        return show(context, args);
    }
    if (verb == "reset") {
        return reset(context, args);
    }
    return exportOrImport(context, args);
}

} // namespace oblen::tunectl
