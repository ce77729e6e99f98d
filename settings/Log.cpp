#include "settings/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace oblen {

bool debugLogging() {
    static const bool enabled = [] {
        const char* value = std::getenv("OBLEN_DEBUG");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return enabled;
}

void logMessage(LogLevel level, std::string_view text) {
    if (level == LogLevel::Debug && !debugLogging()) {
        return;
    }
    static std::mutex mutex;
    const char* prefix = level == LogLevel::Debug ? "debug" : level == LogLevel::Warning ? "warning" : "error";
    const std::string line = std::string(prefix) + ": " + std::string(text) + "\n";
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace oblen
