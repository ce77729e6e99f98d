#include "settings/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace oblen {

namespace {

std::atomic<LogSink> g_sink{nullptr};

} // namespace

bool debugLogging() {
    static const bool enabled = [] {
        const char* value = std::getenv("OBLEN_DEBUG");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return enabled;
}

void logMessage(LogLayer layer, LogLevel level, std::string_view text) {
    if (const LogSink sink = g_sink.load()) {
        sink(layer, level, text);
        return;
    }
    if (level == LogLevel::Debug && !debugLogging()) {
        return;
    }
    static std::mutex mutex;
    const char* prefix = level == LogLevel::Debug     ? "debug"
                         : level == LogLevel::Warning ? "warning"
                                                      : "error";
    const std::string line = std::string(prefix) + ": " + std::string(text) + "\n";
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void setLogSink(LogSink sink) {
    g_sink.store(sink);
}

} // namespace oblen
