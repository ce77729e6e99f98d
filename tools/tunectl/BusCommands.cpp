#include "BusCommands.h"

#include "Folders.h"
#include "SharedFlags.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace oblen::tunectl {
namespace {

std::optional<long long> parseInteger(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

std::optional<BusPeer> parsePeer(const std::string& text) {
    if (text == "agent") {
        return BusPeer::Agent;
    }
    if (text == "config") {
        return BusPeer::Config;
    }
    if (text == "beacon") {
        return BusPeer::Beacon;
    }
    return std::nullopt;
}

const char* peerName(BusPeer peer) {
    switch (peer) {
    case BusPeer::Agent:
        return "agent";
    case BusPeer::Config:
        return "configuration program";
    case BusPeer::Beacon:
        return "beacon";
    }
    return "";
}

// The requests whose answer tells whether the mouse holds what the files say.
bool isWriteRequest(uint32_t message) {
    switch (message) {
    case kMsgWriteAll:
    case kMsgSwitchProfile:
    case kMsgWriteLighting:
    case kMsgWritePollingRates:
    case kMsgMacroSlot:
    case kMsgWriteButton:
        return true;
    default:
        return false;
    }
}

} // namespace

int runBusCommand(CommandLine& command, AgentMessageSender& sender) {
    std::vector<std::string> args = command.args();
    const bool isSend = args[0] == "send";
    const std::string usage =
        "usage: tunectl " + args[0] + " [--to agent|config|beacon] MSG [WPARAM LPARAM]";
    args.erase(args.begin());
    BusPeer peer = BusPeer::Agent;
    if (!args.empty() && args[0] == "--to") {
        const auto named = args.size() > 1 ? parsePeer(args[1]) : std::nullopt;
        if (!named) {
            return command.usageError(usage);
        }
        peer = *named;
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 1 && args.size() != 3) {
        return command.usageError(usage);
    }
    const auto message = parseInteger(args[0]);
    if (!message || *message < 0 || *message > std::numeric_limits<uint32_t>::max()) {
        return command.usageError("message must be a number 0-4294967295, not '" + args[0] + "'");
    }
    long long parameters[2] = {0, 0};
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto value = parseInteger(args[i]);
        if (!value) {
            return command.usageError("not a number: '" + args[i] + "'");
        }
        parameters[i - 1] = *value;
    }
    const auto number = static_cast<uint32_t>(*message);
    if (isSend) {
        const SendResult reply = sender.send(peer, number, parameters[0], parameters[1]);
        switch (reply.status) {
        case SendResult::Status::NoReceiver:
            return command.failure(std::string("the ") + peerName(peer) + " is not running");
        case SendResult::Status::NoAnswer:
            return command.failure(std::string("the ") + peerName(peer) + " did not answer");
        case SendResult::Status::Answered:
            break;
        }
        command.out() << reply.answer << "\n";
        if (peer == BusPeer::Agent && isWriteRequest(number) &&
            reply.answer == kAnswerMouseNotWritten) {
            return command.mouseNotWritten("the mouse was not written (it is not connected, the "
                                           "request named no part of it, or the write broke "
                                           "off); the agent has read the files");
        }
        return kExitOk;
    }
    if (!sender.post(peer, number, parameters[0], parameters[1])) {
        return command.failure(std::string("the ") + peerName(peer) + " is not running");
    }
    return kExitOk;
}

int runStatus(CommandLine& command, AgentMessageSender& sender) {
    if (command.args().size() != 1) {
        return command.usageError("usage: tunectl status");
    }
    const auto running = [&](BusPeer peer) {
        return sender.isPresent(peer) ? "running" : "not running";
    };
    command.out() << "agent: " << running(BusPeer::Agent) << "\n"
                  << "configuration program: " << running(BusPeer::Config) << "\n"
                  << "Device: " << (SharedFlags(Folders::find().DataFolder).device() ? 1 : 0)
                  << "\n";
    return kExitOk;
}

} // namespace oblen::tunectl
