#pragma once

#include <string_view>

namespace oblen {

// The plain C++ layers' log facility. Warnings and errors always go to standard error (which
// the journal keeps for desktop services); debug texts only when OBLEN_DEBUG=1. A Qt program
// hands the lines to Qt's message handler instead (setLogSink), each under its layer's logging
// category. Never log key strokes or anything the user typed.
enum class LogLevel { Debug, Warning, Error };

// The layer a line comes from: the Qt programs file it under that layer's category.
enum class LogLayer { Settings, Device, Platform, Sim };

void logMessage(LogLayer layer, LogLevel level, std::string_view text);
inline void logDebug(LogLayer layer, std::string_view text) {
    logMessage(layer, LogLevel::Debug, text);
}
inline void logWarning(LogLayer layer, std::string_view text) {
    logMessage(layer, LogLevel::Warning, text);
}
inline void logError(LogLayer layer, std::string_view text) {
    logMessage(layer, LogLevel::Error, text);
}

bool debugLogging();

// Takes every line, debug texts included (the sink decides which it shows), in place of
// standard error. Set once at start-up, before any thread logs; nullptr restores stderr.
using LogSink = void (*)(LogLayer layer, LogLevel level, std::string_view text);
void setLogSink(LogSink sink);

} // namespace oblen
