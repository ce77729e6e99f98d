#pragma once

#include <QString>

class QDBusError;
class QDBusPendingCall;

namespace oblen {

// What became of a request to the agent. Only Done means the mouse holds what the files say;
// the files are the caller's and were written before it asked.
enum class AgentReply {
    Done,
    NoMouse,         // no mouse is connected
    MouseNotWritten, // a report did not reach the mouse
    FilesUnreadable, // a profile file could not be read; the agent wrote nothing
    InvalidArgument, // the request named nothing the mouse has; nothing was done
    NotRunning,      // no agent runs: nothing was delivered
    NoAnswer,        // the agent went away or did not answer in time
};

// The reply to a finished call.
AgentReply agentReplyOf(const QDBusPendingCall& call);
AgentReply agentReplyOf(const QDBusError& error);

} // namespace oblen
