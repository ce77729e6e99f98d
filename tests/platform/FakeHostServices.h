#pragma once

#include "platform/HostServices.h"

#include <string>
#include <vector>

namespace oblen::test {

// Records what the host actions ask of the platform, in one timeline.
struct FakeHost final : KeySynthesizer, SessionLocker, DesktopLauncher {
    void key(uint8_t virtualKey, KeyDirection direction) override {
        events.push_back((direction == KeyDirection::Press ? "press " : "release ") +
                         std::to_string(virtualKey));
    }
    bool lock() override {
        events.push_back("lock");
        return true;
    }
    bool openBrowserHome() override {
        events.push_back("browser");
        return true;
    }
    std::string mailCommand() override { return mail; }
    bool runProgram(const std::string& path) override {
        events.push_back("run " + path);
        return true;
    }
    HostServices services() {
        return HostServices{*this, *this, *this, [this](std::chrono::milliseconds d) {
                                events.push_back("wait " + std::to_string(d.count()));
                            }};
    }

    std::vector<std::string> events;
    std::string mail;
};

} // namespace oblen::test
