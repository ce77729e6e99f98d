// The agent in its own process with platform services of the test's: what the mouse's input
// reports ask for runs on the agent's thread, whichever thread the transport delivers them on.
#include "Agent.h"
#include "DeviceAccess.h"
#include "HostServices.h"
#include "PointerBackend.h"
#include "SharedFlags.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <array>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace oblen {
namespace {

// No mouse is present; input reports come when the test sends them, on a thread of their own
// as the real transports' readers do.
class ThreadedInput final : public DeviceAccess {
  public:
    void configure(const DeviceConfig&) override {}
    void setInputCallback(InputCallback callback) override { m_input = std::move(callback); }
    bool start(NotifyCallback) override { return true; }
    bool writeReport(uint16_t, std::span<const uint8_t>) override { return false; }
    bool readReport(uint16_t, std::span<uint8_t>) override { return false; }

    void deliverFromAnotherThread(std::span<const uint8_t> report) {
        std::thread reader([&] { m_input(0x0102, report); });
        reader.join();
    }

  private:
    InputCallback m_input;
};

class ThreadRecordingKeys final : public KeySynthesizer {
  public:
    void key(uint8_t, KeyDirection) override {
        std::lock_guard lock(m_mutex);
        m_threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

  private:
    std::mutex m_mutex;
    std::vector<std::thread::id> m_threads;
};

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

// Runs the agent's event loop until done() holds, at most five seconds.
bool runUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

TEST(AgentThreads, AHostFunctionReportIsPerformedOnTheAgentsThread) {
    test::TempDir home;
    const Folders folders{OBLEN_INSTALL_FOLDER, home / "data"};
    std::filesystem::create_directories(folders.DataFolder);
    SharedFlags(folders.DataFolder).setFirstOpen(true); // past the first start

    auto device = std::make_unique<ThreadedInput>();
    auto keys = std::make_unique<ThreadRecordingKeys>();
    ThreadedInput& input = *device;
    ThreadRecordingKeys& typed = *keys;
    Agent::Services services;
    services.device = std::move(device);
    services.pointer = std::make_unique<NoPointer>();
    services.keys = std::move(keys);
    services.locker = std::make_unique<NoLocker>();
    services.launcher = std::make_unique<NoLauncher>();
    Agent agent(folders, std::move(services));
    ASSERT_TRUE(agent.create());

    // Host function 17 types Ctrl+X.
    const std::array<uint8_t, 3> report{0x03, 0xFF, 17};
    input.deliverFromAnotherThread(report);
    ASSERT_TRUE(runUntil([&] { return typed.threads().size() == 4; }))
        << "Ctrl and X pressed and released";
    for (const std::thread::id thread : typed.threads()) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

} // namespace
} // namespace oblen
