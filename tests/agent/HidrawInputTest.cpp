// The real mouse's path for what the user does on it: input reports read() from a hidraw node
// (a umockdev testbed whose script delivers them, its ioctls answered by the mouse model) reach
// the agent as they do from the emulated mouse. Runs under umockdev-wrapper, on a bus of its own.
#include "agent/Agent.h"
#include "agent/AgentService.h"
#include "device/hid/HidDeviceAccess.h"
#include "settings/ProfileFile.h"
#include "settings/SharedFlags.h"
#include "tests/agent/QuietServices.h"
#include "tests/device/MockHidMouse.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace oblen {
namespace {

using namespace std::chrono_literals;

class RecordingKeys final : public KeySynthesizer {
  public:
    void key(uint8_t code, KeyDirection direction) override {
        std::lock_guard lock(m_mutex);
        // Not "+" + text: GCC 12's -Wrestrict misreads that insert at -O3.
        std::string line(1, direction == KeyDirection::Press ? '+' : '-');
        m_keys.push_back(line.append(std::to_string(code)));
    }
    std::vector<std::string> keys() {
        std::lock_guard lock(m_mutex);
        return m_keys;
    }

  private:
    std::mutex m_mutex;
    std::vector<std::string> m_keys;
};

// An umockdev script line that delivers these bytes to a read().
std::string readLine(int delayMs, std::initializer_list<uint8_t> bytes) {
    std::string line = "r " + std::to_string(delayMs) + " ";
    for (const uint8_t b : bytes) {
        if (b <= 32) {
            line += '^';
            line += static_cast<char>(b + 64);
        } else if (b == '^') {
            line += "^`";
        } else {
            line += static_cast<char>(b);
        }
    }
    return line + "\n";
}

TEST(HidrawInput, TheProfileButtonAndAHostFunctionReachTheAgent) {
    UMockdevTestbed* testbed = umockdev_testbed_new();
    ASSERT_TRUE(umockdev_in_mock_environment()) << "run under umockdev-wrapper";
    test::MockHidMouse mouse;
    mouse.model.resetToFactory();
    const std::unique_ptr<GMainContext, decltype(&g_main_context_unref)> owned(
        g_main_context_new(), g_main_context_unref);
    test::ContextServer server(owned.get());
    UMockdevIoctlBase* handler = umockdev_ioctl_base_new();
    g_signal_connect(handler, "handle-ioctl", G_CALLBACK(test::answerHidrawIoctl), &mouse);
    g_main_context_push_thread_default(owned.get());
    ASSERT_TRUE(umockdev_testbed_attach_ioctl(testbed, "/dev/hidraw0", handler, nullptr));
    g_main_context_pop_thread_default(owned.get());
    ASSERT_TRUE(
        umockdev_testbed_add_from_string(testbed, test::hidrawDeviceRecord().c_str(), nullptr));

    // Once the agent has read the mouse: profile 3 chosen on the mouse (report 8), then host
    // function 17, Ctrl+X (report 5).
    test::TempDir home;
    const auto script = home / "hidraw0.script";
    test::writeText(script, readLine(2000, {0x08, 0x01, 0x02, 0, 0, 0, 0, 0}) +
                                readLine(300, {0x05, 0xFF, 0x11}));
    GError* error = nullptr;
    ASSERT_TRUE(umockdev_testbed_load_script(testbed, "/dev/hidraw0", script.c_str(), &error))
        << (error != nullptr ? error->message : "");
    umockdev_testbed_uevent(testbed, test::kHidrawPath, "add");

    const Folders folders{OBLEN_INSTALL_FOLDER, home / "data"};
    std::filesystem::create_directories(folders.DataFolder / "MacroDB");
    SharedFlags(folders.DataFolder).setFirstOpen(true);
    auto keys = std::make_unique<RecordingKeys>();
    RecordingKeys& typed = *keys;
    auto notices = std::make_unique<test::RecordingNotices>();
    const test::RecordingNotices& shown = *notices;
    Agent agent(folders,
                test::servicesWith(std::make_unique<HidDeviceAccess>(), std::move(keys),
                                   std::move(notices)),
                Agent::Windows::None);
    ASSERT_TRUE(agent.create());
    ASSERT_TRUE(test::waitUntil([&] { return agent.service().connected(); }, 10s))
        << "read back over hidraw";
    EXPECT_TRUE(SharedFlags(folders.DataFolder).device());

    ASSERT_TRUE(test::waitUntil([&] { return agent.service().activeProfile() == 3; }, 10s))
        << "the profile report came through read()";
    ProfileSet files;
    ProfileFile::load(files, folders.DataFolder);
    EXPECT_EQ(files.GroupID, 2) << "and the files followed";
    ASSERT_TRUE(test::waitUntil([&] { return !shown.shown().empty(); }, 10s));
    EXPECT_EQ(shown.shown().front().summary, "Profile 3") << "and the user is told";
    ASSERT_TRUE(test::waitUntil([&] { return typed.keys().size() == 4; }, 10s));
    const auto k = typed.keys();
    EXPECT_TRUE(k[0][0] == '+' && k[1][0] == '+' && k[2][0] == '-' && k[3][0] == '-' &&
                k[2].substr(1) == k[1].substr(1) && k[3].substr(1) == k[0].substr(1))
        << "a chord, Ctrl and X, pressed and released: " << k[0] << k[1] << k[2] << k[3];

    g_object_unref(handler);
    g_object_unref(testbed);
}

} // namespace
} // namespace oblen
