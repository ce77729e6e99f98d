#include "platform/QtLogSink.h"

#include "platform/QtLogLevel.h"

#include <QLoggingCategory>
#include <string>

namespace oblen {
namespace {

Q_LOGGING_CATEGORY(lcSettings, "oblen.settings", qtLogLevel())
Q_LOGGING_CATEGORY(lcDevice, "oblen.device", qtLogLevel())
Q_LOGGING_CATEGORY(lcPlatform, "oblen.platform", qtLogLevel())
Q_LOGGING_CATEGORY(lcSim, "oblen.sim", qtLogLevel())

const QLoggingCategory& categoryOf(LogLayer layer) {
    switch (layer) {
    case LogLayer::Settings:
        return lcSettings();
    case LogLayer::Device:
        return lcDevice();
    case LogLayer::Platform:
        return lcPlatform();
    case LogLayer::Sim:
        return lcSim();
    }
    return lcPlatform();
}

void toQt(LogLayer layer, LogLevel level, std::string_view text) {
    const QLoggingCategory& category = categoryOf(layer);
    // The text is an argument, never the format: a '%' in a path stays a '%'.
    const std::string line(text);
    const QMessageLogger logger;
    switch (level) {
    case LogLevel::Debug:
        logger.debug(category, "%s", line.c_str());
        return;
    case LogLevel::Warning:
        logger.warning(category, "%s", line.c_str());
        return;
    case LogLevel::Error:
        logger.critical(category, "%s", line.c_str());
        return;
    }
}

} // namespace

void installQtLogSink() {
    // A debug line keeps the look the Qt categories always gave it ("oblen.agent: text"), which
    // scripts and tests read; a warning or an error is led by the word the plain C++ layers
    // have always written.
    qSetMessagePattern(QStringLiteral("%{if-warning}warning: %{endif}%{if-critical}error: %{endif}"
                                      "%{if-fatal}fatal: %{endif}"
                                      "%{if-category}%{category}: %{endif}%{message}"));
    setLogSink(toQt);
}

} // namespace oblen
