#include "platform/AgentReply.h"

#include "platform/BusNames.h"

#include <QDBusError>
#include <QDBusPendingCall>

namespace oblen {

AgentReply agentReplyOf(const QDBusPendingCall& call) {
    return call.isError() ? agentReplyOf(call.error()) : AgentReply::Done;
}

AgentReply agentReplyOf(const QDBusError& error) {
    const QString name = error.name();
    if (name == QLatin1String(bus::kErrorNoMouse)) {
        return AgentReply::NoMouse;
    }
    if (name == QLatin1String(bus::kErrorMouseNotWritten)) {
        return AgentReply::MouseNotWritten;
    }
    if (name == QLatin1String(bus::kErrorFilesUnreadable)) {
        return AgentReply::FilesUnreadable;
    }
    if (name == QLatin1String(bus::kErrorInvalidArgument)) {
        return AgentReply::InvalidArgument;
    }
    // The bus daemon's refusals of a call to a name nobody owns, and no bus at all.
    if (error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::Disconnected ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
        return AgentReply::NotRunning;
    }
    return AgentReply::NoAnswer;
}

} // namespace oblen
