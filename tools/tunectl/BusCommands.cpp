#include "tools/tunectl/BusCommands.h"

#include "platform/AgentReply.h"
#include "platform/BeaconProxy.h"
#include "platform/BusName.h"
#include "platform/BusNames.h"
#include "platform/DeckProxy.h"
#include "settings/Folders.h"
#include "settings/ProfileFile.h"
#include "tools/tunectl/AgentReplies.h"
#include "tools/tunectl/LegacyMessages.h"

#include <QDBusMessage>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>

namespace oblen::tunectl {
namespace {

enum class Peer { Agent, Config, Beacon };

struct PeerName {
    const char* word;
    const char* service;
    const char* path;
    const char* described;
};

PeerName nameOf(Peer peer) {
    switch (peer) {
    case Peer::Config:
        return {"config", bus::kDeckService, bus::kDeckPath, "configuration program"};
    case Peer::Beacon:
        return {"beacon", bus::kBeaconService, bus::kBeaconPath, "beacon"};
    case Peer::Agent:
        break;
    }
    return {"agent", bus::kAgentService, bus::kAgentPath, "agent"};
}

std::optional<Peer> parsePeer(const std::string& text) {
    for (const Peer peer : {Peer::Agent, Peer::Config, Peer::Beacon}) {
        if (text == nameOf(peer).word) {
            return peer;
        }
    }
    return std::nullopt;
}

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

// A number for a parameter of the typed call; one that does not fit names nothing, and the
// agent refuses it as it refuses any number out of range.
uint parameter(long long value) {
    return value < 0 || value > std::numeric_limits<uint>::max() ? std::numeric_limits<uint>::max()
                                                                 : static_cast<uint>(value);
}

struct Message {
    Peer peer;
    uint32_t number;
    long long wParam;
    long long lParam;
};

using Call = std::function<QDBusPendingCall()>;

// What the old message did to a program that runs: it answered, and did nothing.
Call ping(Peer peer) {
    return [peer] {
        const PeerName name = nameOf(peer);
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(name.service), QString::fromLatin1(name.path),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        call.setAutoStartService(false);
        return QDBusConnection::sessionBus().asyncCall(call);
    };
}

// The agent's active profile as the files say: the old switch request took it from there.
uint filesActiveProfile() {
    ProfileSet set;
    ProfileFile::load(set, Folders::find().DataFolder);
    return static_cast<uint>(set.GroupID + 1);
}

Call agentCall(const Message& m) {
    const auto onAgent = [](auto request) {
        return [request] {
            AgentProxy agent = agentProxy();
            return QDBusPendingCall(request(agent));
        };
    };
    switch (m.number) {
    case kMsgWriteAll:
        return onAgent([](AgentProxy& a) { return a.WriteAll(); });
    case kMsgSwitchProfile:
        return onAgent([](AgentProxy& a) { return a.ActivateProfile(filesActiveProfile()); });
    case kMsgWriteLighting:
        return onAgent([](AgentProxy& a) { return a.WriteLighting(); });
    case kMsgWritePollingRates:
        return onAgent([](AgentProxy& a) { return a.WritePollingRates(); });
    case kMsgMacroSlot: {
        const uint slot = parameter(m.wParam);
        if (m.lParam == 0) {
            return onAgent([slot](AgentProxy& a) { return a.UploadMacro(slot); });
        }
        return onAgent([slot](AgentProxy& a) { return a.ClearMacroSlot(slot); });
    }
    case kMsgWriteButton: {
        const uint profile = parameter(m.wParam + 1), button = parameter(m.lParam + 1);
        return onAgent([=](AgentProxy& a) { return a.WriteButton(profile, button); });
    }
    case kMsgDeviceNotice: {
        const uint notice = parameter(m.wParam);
        return onAgent([notice](AgentProxy& a) { return a.DeviceNotice(notice); });
    }
    default:
        return ping(Peer::Agent);
    }
}

template <typename Proxy> Proxy windowProxy(Peer peer) {
    const PeerName name = nameOf(peer);
    return Proxy(QString::fromLatin1(name.service), QString::fromLatin1(name.path),
                 QDBusConnection::sessionBus());
}

// Nothing when the program no longer takes the message.
std::optional<Call> typedCall(const Message& m) {
    switch (m.peer) {
    case Peer::Agent:
        return agentCall(m);
    case Peer::Config:
        if (m.number == kMsgDeviceChanged || m.number == kMsgMouseEvent) {
            return std::nullopt;
        }
        if (m.number == kMsgActivate && m.wParam == 1) {
            return [] { return QDBusPendingCall(windowProxy<DeckProxy>(Peer::Config).Activate()); };
        }
        if (m.number == kMsgClose) {
            return [] { return QDBusPendingCall(windowProxy<DeckProxy>(Peer::Config).Close()); };
        }
        return ping(Peer::Config);
    case Peer::Beacon:
        if (m.number == kMsgClose) {
            return [] { return QDBusPendingCall(windowProxy<BeaconProxy>(Peer::Beacon).Close()); };
        }
        return ping(Peer::Beacon);
    }
    return std::nullopt;
}

// The requests whose answer told whether the mouse holds what the files say.
bool isWriteRequest(const Message& m) {
    switch (m.number) {
    case kMsgWriteAll:
    case kMsgSwitchProfile:
    case kMsgWriteLighting:
    case kMsgWritePollingRates:
    case kMsgMacroSlot:
    case kMsgWriteButton:
        return m.peer == Peer::Agent;
    default:
        return false;
    }
}

int send(CommandLine& command, const Message& m, const Call& call) {
    QDBusPendingCall pending = call();
    pending.waitForFinished();
    const AgentReply reply = agentReplyOf(pending);
    const std::string peer = std::string("the ") + nameOf(m.peer).described;
    switch (reply) {
    case AgentReply::Done:
        command.out() << "0\n";
        return kExitOk;
    case AgentReply::NotRunning:
        return command.failure(peer + " is not running");
    case AgentReply::NoAnswer:
        return command.failure(peer + " did not answer");
    case AgentReply::NoMouse:
    case AgentReply::MouseNotWritten:
    case AgentReply::InvalidArgument:
        if (isWriteRequest(m)) {
            command.out() << kAnswerMouseNotWritten << "\n";
            return command.mouseNotWritten(
                "the mouse was not written: " + pending.error().message().toStdString() +
                " The agent has read the files.");
        }
        break;
    case AgentReply::FilesUnreadable:
        break;
    }
    return command.failure(pending.error().message().toStdString());
}

int post(CommandLine& command, const Message& m, const Call& call) {
    const QString service = QString::fromLatin1(nameOf(m.peer).service);
    if (!hasOwner(service)) {
        return command.failure(std::string("the ") + nameOf(m.peer).described + " is not running");
    }
    call();
    // The call is only queued: a round trip to the bus daemon returns once everything queued
    // before it was handed over, so nothing is lost when tunectl ends now. Its answer is not
    // waited for.
    hasOwner(service);
    return kExitOk;
}

} // namespace

int runBusCommand(CommandLine& command) {
    std::vector<std::string> args = command.args();
    const bool isSend = args[0] == "send";
    const std::string usage =
        "usage: tunectl " + args[0] + " [--to agent|config|beacon] MSG [WPARAM LPARAM]";
    args.erase(args.begin());
    Peer peer = Peer::Agent;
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
    const auto number = parseInteger(args[0]);
    if (!number || *number < 0 || *number > std::numeric_limits<uint32_t>::max()) {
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
    const Message message{peer, static_cast<uint32_t>(*number), parameters[0], parameters[1]};
    const auto call = typedCall(message);
    if (!call) {
        return command.usageError("the configuration program no longer takes message " + args[0] +
                                  ": it follows the agent's signals");
    }
    return isSend ? send(command, message, *call) : post(command, message, *call);
}

} // namespace oblen::tunectl
