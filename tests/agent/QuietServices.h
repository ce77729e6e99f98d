#pragma once

#include "agent/Agent.h"
#include "platform/HostServices.h"
#include "platform/PointerBackend.h"
#include "tests/agent/RecordingNotices.h"

#include <memory>
#include <string>

namespace oblen::test {

// Desktop services that do nothing and say nothing, for an agent in a test's process.
class NoPointer final : public PointerBackend {
  public:
    std::optional<int> pointerSpeed() override { return std::nullopt; }
    std::optional<MouseParameters> mouseParameters() override { return std::nullopt; }
    void setDoubleClickTime(int) override {}
    void setMouseParameters(const MouseParameters&) override {}
    void setPointerSpeed(int) override {}
};

class NoLocker final : public SessionLocker {
  public:
    bool lock() override { return false; }
};

class NoLauncher final : public DesktopLauncher {
  public:
    bool openBrowserHome() override { return false; }
    std::string mailCommand() override { return {}; }
    bool runProgram(const std::string&) override { return false; }
};

// The agent's services with the test's device, keys and notices, and quiet ones for the rest.
inline Agent::Services
servicesWith(std::unique_ptr<DeviceAccess> device, std::unique_ptr<KeySynthesizer> keys,
             std::unique_ptr<DesktopNotices> notices = std::make_unique<RecordingNotices>()) {
    Agent::Services services;
    services.device = std::move(device);
    services.pointer = std::make_unique<NoPointer>();
    services.keys = std::move(keys);
    services.locker = std::make_unique<NoLocker>();
    services.launcher = std::make_unique<NoLauncher>();
    services.notices = std::move(notices);
    return services;
}

} // namespace oblen::test
