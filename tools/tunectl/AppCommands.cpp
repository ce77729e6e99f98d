#include "tools/tunectl/AppCommands.h"

#include "settings/AppProfileFile.h"
#include "settings/Folders.h"
#include "tools/tunectl/AgentCommands.h"

#include <filesystem>

namespace oblen::tunectl {
namespace {

constexpr std::string_view kAppsUsage =
    "usage: tunectl apps [add ID N | remove ID | default N|none | on | off | focus]";

std::string property(const QVariantMap& properties, const char* name) {
    return properties.value(QString::fromLatin1(name)).toString().toStdString();
}

int list(CommandLine& command, const AppProfileFile& file) {
    std::vector<std::string> problems;
    const AppProfileRules rules = file.read(&problems);
    auto& out = command.out();
    out << "profiles follow the focused application: " << (rules.enabled() ? "on" : "off") << "\n"
        << "default profile: "
        << (rules.defaultProfile() > 0 ? std::to_string(rules.defaultProfile())
                                       : std::string("none (the profile stays)"))
        << "\n";
    if (const auto agent = agentProperties()) {
        out << "focus followed by: " << property(*agent, "FocusBackend") << "\n";
        if (const std::string problem = property(*agent, "FocusProblem"); !problem.empty()) {
            out << "not available: " << problem << "\n";
        }
    } else {
        out << "focus followed by: nothing (the agent is not running)\n";
    }
    out << "rules:" << (rules.rules().empty() ? " none" : "") << "\n";
    for (const auto& rule : rules.rules()) {
        out << "  " << rule.appId << " " << rule.profile << "\n";
    }
    for (const auto& problem : problems) {
        out << "ignored: " << problem << "\n";
    }
    return kExitOk;
}

int focus(CommandLine& command) {
    const auto agent = agentProperties();
    if (!agent) {
        return command.failure("the agent is not running");
    }
    if (const std::string problem = property(*agent, "FocusProblem"); !problem.empty()) {
        return command.failure(problem);
    }
    const std::string appId = property(*agent, "FocusedApplication");
    if (appId.empty()) {
        return command.failure("the desktop has not told the agent of a focused application yet");
    }
    command.out() << appId << "\n";
    return kExitOk;
}

int written(CommandLine& command, const AppProfileFile& file, AppProfileFile::Change change) {
    switch (change) {
    case AppProfileFile::Change::Done:
        return kExitOk;
    case AppProfileFile::Change::NoSuchRule:
        return command.failure("no rule names that application");
    case AppProfileFile::Change::NotWritten:
        break;
    }
    return command.failure("cannot write " + file.path().string());
}

std::optional<std::string> appIdArgument(const std::string& text) {
    return isValidAppId(text) ? std::optional(text) : std::nullopt;
}

} // namespace

int runAppCommand(CommandLine& command) {
    const auto& args = command.args();
    const std::filesystem::path dataFolder = Folders::find().DataFolder;
    AppProfileFile file(dataFolder);
    const std::string verb = args.size() > 1 ? args[1] : "";
    if (args.size() == 1) {
        return list(command, file);
    }
    if (verb == "focus" && args.size() == 2) {
        return focus(command);
    }
    // Each change reads the file as it is and replaces it at once, under its lock.
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    if ((verb == "on" || verb == "off") && args.size() == 2) {
        return written(command, file, file.setEnabled(verb == "on"));
    }
    if (verb == "default" && args.size() == 3) {
        const auto profile = parseProfileNumber(args[2]);
        if (!profile && args[2] != "none") {
            return command.usageError("the default profile must be 1-5 or none");
        }
        return written(command, file, file.setDefaultProfile(profile.value_or(0)));
    }
    if ((verb == "add" && args.size() == 4) || (verb == "remove" && args.size() == 3)) {
        const auto appId = appIdArgument(args[2]);
        if (!appId) {
            return command.usageError("an application id has 1-255 letters, digits, spaces "
                                      "(not at either end) and . _ - + : @");
        }
        if (verb == "remove") {
            return written(command, file, file.removeRule(*appId));
        }
        const auto profile = parseProfileNumber(args[3]);
        if (!profile) {
            return command.usageError("profile must be 1-5, not '" + args[3] + "'");
        }
        return written(command, file, file.setRule(*appId, *profile));
    }
    return command.usageError(kAppsUsage);
}

} // namespace oblen::tunectl
