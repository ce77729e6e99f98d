// A stand-in for libkeytap.so that writes down how it is called, to check the windows' binding.
// Built once with all three entry points and once without enablehook.
#include <cstdio>
#include <string>

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {
std::string calls;
}

EXPORTED void installhook(void* receiver) {
    char text[40];
    std::snprintf(text, sizeof text, "install %p;", receiver);
    calls += text;
}

#ifndef WITHOUT_ENABLEHOOK
EXPORTED void enablehook(int deliver) {
    calls += "enable " + std::to_string(deliver) + ";";
}
#endif

EXPORTED void removehook() {
    calls += "remove;";
}

// The calls since the last time it was asked.
EXPORTED const char* takecalls() {
    static std::string taken;
    taken = std::move(calls);
    calls.clear();
    return taken.c_str();
}
