#include "tools/tunectl/MacroCommands.h"

#include "config/macro/MacroDeletion.h"
#include "platform/AgentReply.h"
#include "platform/XkbKeyboardLayout.h"
#include "settings/Folders.h"
#include "settings/KeyTables.h"
#include "settings/MacroFile.h"
#include "settings/MacroLibrary.h"
#include "settings/MacroName.h"
#include "tools/tunectl/AgentReplies.h"
#include "tools/tunectl/JsonOutput.h"

#include <QJsonArray>
#include <algorithm>

namespace oblen::tunectl {
namespace {

struct Step {
    std::string type;   // "key", "button", "delay" or "unknown"
    std::string action; // "press" or "release" for keys and buttons
    std::string detail; // key or button name
    int value = 0;      // device key code, button bit or milliseconds
};

std::string buttonName(uint8_t bit) {
    switch (bit) {
    case 1:
        return "left";
    case 2:
        return "right";
    case 4:
        return "middle";
    default:
        return "bit " + std::to_string(bit);
    }
}

std::string keyName(uint8_t code) {
    const auto vk = KeyOfDeviceCode(code);
    if (!vk) {
        return "code " + std::to_string(code);
    }
    const std::string_view name = LongNameOfKey(*vk);
    if (!name.empty()) {
        return std::string(name);
    }
    static const auto layout = XkbKeyboardLayout::current();
    return ShortKeyLabel(*vk, *layout);
}

Step describeStep(const MacroEvent& event) {
    const std::string action = event.pressed() ? "press" : "release";
    if (event.isKey()) {
        return {"key", action, keyName(event.bytes[1]), event.bytes[1]};
    }
    if (event.isMouseButton()) {
        return {"button", action, buttonName(event.bytes[1]), event.bytes[1]};
    }
    if (event.isDelay()) {
        return {"delay", "", "", event.delayLengthMs()};
    }
    return {"unknown", "", "", event.bytes[0] | event.bytes[1] << 8 | event.bytes[2] << 16};
}

void printText(std::ostream& out, const MacroDefinition& macro) {
    out << "Name: " << macro.name << "\nCount: " << macro.count << "\nLoopType: " << macro.loopType
        << "\nLoopTime: " << macro.loopTime << "\nDelayType: " << macro.delayType << "\nSteps:\n";
    int number = 0;
    for (const auto& event : macro.steps()) {
        const Step step = describeStep(event);
        out << "  " << ++number << ": ";
        if (step.type == "delay") {
            out << "delay " << step.value << " ms\n";
        } else if (step.type == "unknown") {
            out << "unknown step " << step.value << "\n";
        } else {
            out << step.action << ' ' << step.type << ' ' << step.detail << "\n";
        }
    }
}

QJsonObject stepJson(const Step& step) {
    QJsonObject json{{"type", QString::fromStdString(step.type)}};
    if (step.type == "delay") {
        json.insert("ms", step.value);
    } else if (step.type == "unknown") {
        json.insert("bytes", step.value);
    } else {
        json.insert("action", QString::fromStdString(step.action));
        json.insert(step.type == "key" ? "code" : "bit", step.value);
        json.insert("name", jsonText(step.detail));
    }
    return json;
}

void printJson(std::ostream& out, const MacroDefinition& macro) {
    QJsonArray steps;
    for (const auto& event : macro.steps()) {
        steps.append(stepJson(describeStep(event)));
    }
    out << compactJson({{"name", jsonText(macro.name)},
                        {"count", macro.count},
                        {"loopType", macro.loopType},
                        {"loopTime", macro.loopTime},
                        {"delayType", macro.delayType},
                        {"steps", steps}})
        << "\n";
}

int checkName(CommandLine& command, const std::string& name) {
    const MacroNameProblem problem = checkMacroName(name);
    if (problem != MacroNameProblem::None) {
        return command.usageError("'" + name + "': " + std::string(describe(problem)));
    }
    return kExitOk;
}

int list(CommandLine& command, MacroLibrary& library) {
    for (int slot = 0; slot < MacroLibrary::kSlots; ++slot) {
        const std::string name = library.nameInSlot(slot);
        if (!name.empty()) {
            command.out() << slot << ' ' << name << "\n";
        }
    }
    return kExitOk;
}

int show(CommandLine& command, MacroLibrary& library, const std::vector<std::string>& args) {
    if (args.size() < 3 || args.size() > 4 || (args.size() == 4 && args[3] != "--json")) {
        return command.usageError("usage: tunectl macros show NAME [--json]");
    }
    if (const int bad = checkName(command, args[2])) {
        return bad;
    }
    const auto path = library.macroPath(args[2]);
    std::error_code error;
    if (!std::filesystem::exists(*path, error)) {
        return command.failure("no macro named '" + args[2] + "' in " + library.folder().string());
    }
    MacroDefinition macro;
    macro.name = args[2];
    MacroFile::read(macro, *path);
    if (args.size() == 4) {
        printJson(command.out(), macro);
    } else {
        printText(command.out(), macro);
    }
    return kExitOk;
}

int failed(CommandLine& command, MacroLibrary::Result result, const std::string& subject) {
    if (result == MacroLibrary::Result::InvalidName) {
        return command.usageError(subject + ": " + std::string(describe(result)));
    }
    return command.failure(subject + ": " + std::string(describe(result)));
}

// What the agent's calls for a change of the library came to: 0 when the mouse followed, else
// the exit code and one line that says the library changed and the mouse did not.
int mouseFollowed(CommandLine& command, const std::vector<AgentCall>& calls,
                  const std::string& done) {
    AgentProxy agent = agentProxy();
    const AgentReply reply = callInOrder(agent, calls);
    if (reply == AgentReply::Done) {
        return kExitOk;
    }
    const char* why = reply == AgentReply::NotRunning ? "the agent is not running"
                      : reply == AgentReply::NoMouse  ? "no mouse is connected"
                                                      : "the agent could not write it";
    return command.mouseNotWritten(done + ", but the mouse keeps its old macro slots (" + why +
                                   ")");
}

int importMacro(CommandLine& command, MacroLibrary& library, const std::vector<std::string>& args) {
    if (args.size() != 3) {
        return command.usageError("usage: tunectl macros import FILE");
    }
    std::error_code error;
    std::filesystem::create_directories(library.folder(), error);
    const auto import = library.importFile(args[2]);
    if (import.readFailure) {
        return command.failure("cannot import " + args[2] + ": " + describe(*import.readFailure));
    }
    if (import.result != MacroLibrary::Result::Done) {
        return failed(command, import.result, "cannot import " + args[2]);
    }
    command.out() << import.slot << ' ' << import.name
                  << (import.replaced ? " (replaced the macro of that name in its slot)" : "")
                  << "\n";
    // The mouse plays the steps of its own slot: it gets the imported ones at once, as the
    // macro editor's import does, or the next read-back would put the old ones back.
    return mouseFollowed(command, {AgentCalls::uploadMacro(import.slot)},
                         "imported '" + import.name + "'");
}

int exportMacro(CommandLine& command, MacroLibrary& library, const std::vector<std::string>& args) {
    if (args.size() != 4) {
        return command.usageError("usage: tunectl macros export NAME FILE");
    }
    if (const int bad = checkName(command, args[2])) {
        return bad;
    }
    WriteFailure failure;
    const auto result = library.exportMacro(args[2], args[3], &failure);
    if (result == MacroLibrary::Result::WriteFailed) {
        return command.failure("cannot write " + args[3] + ": " + describe(failure));
    }
    if (result != MacroLibrary::Result::Done) {
        return failed(command, result, "'" + args[2] + "'");
    }
    return kExitOk;
}

int deleteFromLibrary(CommandLine& command, const Folders& folders,
                      const std::vector<std::string>& args) {
    if (args.size() != 3) {
        return command.usageError("usage: tunectl macros delete NAME");
    }
    if (const int bad = checkName(command, args[2])) {
        return bad;
    }
    const MacroDeletion deletion = deleteMacro(folders.DataFolder, args[2]);
    if (deletion.library == MacroLibrary::Result::NotFound) {
        return command.failure("no macro named '" + args[2] + "' in the library");
    }
    if (deletion.library != MacroLibrary::Result::Done) {
        return failed(command, deletion.library, "'" + args[2] + "'");
    }
    return mouseFollowed(command, macroSlotCalls(deletion.changes), "deleted '" + args[2] + "'");
}

} // namespace

int runMacroCommand(CommandLine& command) {
    const auto& args = command.args();
    if (args.size() < 2) {
        return command.usageError("usage: tunectl macros list|show|import|export|delete ...");
    }
    const Folders folders = Folders::find();
    MacroLibrary library(folders.DataFolder);
    const std::string& verb = args[1];
    if (verb == "list") {
        return args.size() == 2 ? list(command, library)
                                : command.usageError("usage: tunectl macros list");
    }
    if (verb == "show") {
        return show(command, library, args);
    }
    if (verb == "import") {
        return importMacro(command, library, args);
    }
    if (verb == "export") {
        return exportMacro(command, library, args);
    }
    if (verb == "delete") {
        return deleteFromLibrary(command, folders, args);
    }
    return command.usageError("unknown macros command '" + verb + "'");
}

} // namespace oblen::tunectl
