// tunesim: the emulated mouse. "tunesim run" serves it; every other command talks to the
// running one.
#include "cli/ProgramVersion.h"
#include "device/MemoryMap.h"
#include "device/WireFormat.h"
#include "device/sim/SimSocket.h"
#include "settings/Folders.h"
#include "sim/PressedValue.h"
#include "sim/SimConnection.h"
#include "sim/SimServer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace oblen;

constexpr int kOk = 0, kFailed = 1, kUsage = 2;

constexpr const char* kUsageText =
    "usage: tunesim run [--memory FILE] [--wire-log FILE] | plug | unplug |\n"
    "       press profile|dpi|rate|lighting|host N | input HEX... | peek ADDR LEN |\n"
    "       poke ADDR HEX... | reset | quit\n"
    "       tunesim --help | --version";

// What the numbers of "press" are: those the user sees in the window and in tunectl.
constexpr const char* kPressText =
    "press N counts as the window and tunectl do:\n"
    "  profile N   profile 1-5\n"
    "  dpi N       DPI stage 1-5 of the active profile\n"
    "  rate N      polling rate in Hz: 125, 250, 500 or 1000\n"
    "  lighting N  lighting mode 0-7, as the profile files number it\n"
    "  host N      host function by its button function code (17-38)";

int usage(const std::string& message) {
    std::cerr << "tunesim: " << message << "\n";
    return kUsage;
}

// A number as the commands take it: decimal, 0x hex or 0 octal.
std::optional<long> numberOf(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

// Addresses and lengths in the mouse's memory are 16-bit.
bool isMemoryNumber(const std::string& text) {
    const auto value = numberOf(text);
    return value && *value >= 0 && *value <= 0xFFFF;
}

bool isHex(const std::vector<std::string>& words, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < words.size(); ++i) {
        joined += words[i];
    }
    const auto bytes = parseHexBytes(joined);
    return bytes && !bytes->empty();
}

std::filesystem::path defaultMemoryFile() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::filesystem::path base;
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::filesystem::path(home) / ".local" / "state";
    } else {
        return {};
    }
    return base / "oblen-kx7" / "tunesim-memory.bin";
}

int runServer(const std::vector<std::string>& args, const std::filesystem::path& socket) {
    SimServer::Options options{socket, defaultMemoryFile(), {}};
    for (std::size_t i = 1; i < args.size(); ++i) {
        if ((args[i] == "--memory" || args[i] == "--wire-log") && i + 1 < args.size()) {
            (args[i] == "--memory" ? options.memoryFile : options.wireLog) = args[i + 1];
            ++i;
        } else {
            return usage("unknown option '" + args[i] + "' for run");
        }
    }
    if (!options.memoryFile.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.memoryFile.parent_path(), error);
    }
    SimServer server(options);
    std::string error;
    if (!server.listen(error)) {
        std::cerr << "tunesim: " << error << "\n";
        return kFailed;
    }
    std::cout << "tunesim: emulated mouse on " << socket.string() << "\n" << std::flush;
    server.run();
    return kOk;
}

// Checks a control command's words before anything is sent.
std::string checkCommand(const std::vector<std::string>& args) {
    const std::string& command = args[0];
    const std::size_t n = args.size();
    if (command == "plug" || command == "unplug" || command == "reset" || command == "quit") {
        return n == 1 ? "" : command + " takes no arguments";
    }
    if (command == "press") {
        static const std::vector<std::string> kinds{"profile", "dpi", "rate", "lighting", "host"};
        if (n != 3 || std::find(kinds.begin(), kinds.end(), args[1]) == kinds.end()) {
            return "usage: tunesim press profile|dpi|rate|lighting|host N";
        }
        const auto typed = numberOf(args[2]);
        return typed ? PressedValue::of(args[1], *typed).problem
                     : "not a number: '" + args[2] + "'";
    }
    if (command == "input") {
        return isHex(args, 1) ? "" : "usage: tunesim input HEX...";
    }
    if (command == "peek") {
        return n == 3 && isMemoryNumber(args[1]) && isMemoryNumber(args[2])
                   ? ""
                   : "usage: tunesim peek ADDR LEN";
    }
    if (command == "poke") {
        return n >= 3 && isMemoryNumber(args[1]) && isHex(args, 2)
                   ? ""
                   : "usage: tunesim poke ADDR HEX...";
    }
    return "unknown command '" + command + "'";
}

int sendControl(const std::vector<std::string>& args, const std::filesystem::path& socket) {
    if (const std::string problem = checkCommand(args); !problem.empty()) {
        return usage(problem);
    }
    std::string line;
    for (const auto& a : args) {
        line += (line.empty() ? "" : " ") + a;
    }
    // The emulator drops a client whose line is longer than it takes, without an answer.
    if (line.size() > SimConnection::kMaxLineBytes) {
        return usage(args[0] + " is too long: " + std::to_string(line.size()) +
                     " characters, the emulated mouse takes at most " +
                     std::to_string(SimConnection::kMaxLineBytes));
    }
    const int fd = SimSocket::connectTo(socket);
    if (fd < 0) {
        std::cerr << "tunesim: no emulated mouse is running (start one with 'tunesim run')\n";
        return kFailed;
    }
    SimSocket::LineReader reader;
    std::optional<std::string> answer;
    if (SimSocket::sendLine(fd, "hello control") && SimSocket::sendLine(fd, line)) {
        while (!(answer = reader.nextLine()) && reader.fill(fd)) {
        }
    }
    ::close(fd);
    if (!answer) {
        std::cerr << "tunesim: the emulated mouse did not answer\n";
        return kFailed;
    }
    if (answer->starts_with("error ")) {
        std::cerr << "tunesim: " << answer->substr(6) << "\n";
        return kFailed;
    }
    if (answer->size() > 3) {
        std::cout << answer->substr(3) << "\n";
    }
    return kOk;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return usage(kUsageText);
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kUsageText << "\n\n" << kPressText << "\n";
        return kOk;
    }
    if (args[0] == "--version") {
        std::cout << versionLine("tunesim") << "\n";
        return kOk;
    }
    if (args[0].starts_with('-')) {
        return usage("unknown option '" + args[0] + "'");
    }
    const auto socket = SimSocket::path();
    if (!socket) {
        std::cerr << "tunesim: no private runtime folder for the socket\n";
        return kFailed;
    }
    return args[0] == "run" ? runServer(args, *socket) : sendControl(args, *socket);
}
