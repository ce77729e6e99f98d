#pragma once

#include <string_view>

namespace oblen {

// The suite's one log facility. Warnings and errors always go to standard error (which the
// journal keeps for desktop services); debug texts only when OBLEN_DEBUG=1. Never log key
// strokes or anything the user typed.
enum class LogLevel { Debug, Warning, Error };

void logMessage(LogLevel level, std::string_view text);
inline void logDebug(std::string_view text) { logMessage(LogLevel::Debug, text); }
inline void logWarning(std::string_view text) { logMessage(LogLevel::Warning, text); }
inline void logError(std::string_view text) { logMessage(LogLevel::Error, text); }

bool debugLogging();

} // namespace oblen
