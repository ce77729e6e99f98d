#include "agent/KWinFocusWatcher.h"

#include "agent/AgentLog.h"
#include "settings/Log.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace oblen {
namespace {

constexpr int kScriptingCallTimeoutMs = 5000;
const QString kScriptName = QStringLiteral("oblen-kx7-focus");

// A call to KWin's scripting object; the reply, or an error message.
QDBusMessage callScripting(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                                       QStringLiteral("org.kde.kwin.Scripting"), method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, kScriptingCallTimeoutMs);
}

bool scriptLoaded() {
    const QDBusMessage reply = callScripting(QStringLiteral("isScriptLoaded"), {kScriptName});
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().front().toBool();
}

} // namespace

std::unique_ptr<KWinFocusWatcher> KWinFocusWatcher::load(const std::filesystem::path& script) {
    // An agent that was killed left its script behind: this one's replaces it.
    if (scriptLoaded()) {
        callScripting(QStringLiteral("unloadScript"), {kScriptName});
    }
    const QDBusMessage loaded = callScripting(
        QStringLiteral("loadScript"), {QString::fromStdString(script.string()), kScriptName});
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
        loaded.arguments().front().toInt() < 0) {
        qCWarning(lcAgent, "KWin did not load the focus script %s: %s", script.c_str(),
                  qUtf8Printable(loaded.errorMessage()));
        return nullptr;
    }
    const QDBusMessage started = callScripting(QStringLiteral("start"));
    if (started.type() != QDBusMessage::ReplyMessage) {
        qCWarning(lcAgent, "KWin did not start the focus script: %s",
                  qUtf8Printable(started.errorMessage()));
        callScripting(QStringLiteral("unloadScript"), {kScriptName});
        return nullptr;
    }
    return std::unique_ptr<KWinFocusWatcher>(new KWinFocusWatcher);
}

KWinFocusWatcher::~KWinFocusWatcher() {
    callScripting(QStringLiteral("unloadScript"), {kScriptName});
}

} // namespace oblen

#include "moc_KWinFocusWatcher.cpp"
