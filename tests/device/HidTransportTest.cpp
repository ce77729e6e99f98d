// The hidraw transport against a mouse that exists only in a umockdev testbed: udev sees it
// arrive and go, and the model answers its feature-report ioctls. Runs under umockdev-wrapper.
#include "device/DeviceProtocol.h"
#include "device/hid/HidDeviceAccess.h"
#include "tests/device/MockHidMouse.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <linux/hidraw.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <umockdev.h>

namespace oblen {
namespace {

using namespace std::chrono_literals;

using namespace test;

class States {
  public:
    void add(const DeviceState& state) {
        std::lock_guard lock(m_mutex);
        m_states.push_back(state);
        m_changed.notify_all();
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_states.size() >= count; });
    }
    std::vector<DeviceState> take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_states, {});
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<DeviceState> m_states;
};

TEST(HidTransport, MouseArrivesAnswersFeatureReportsAndGoes) {
    UMockdevTestbed* testbed = umockdev_testbed_new();
    ASSERT_TRUE(umockdev_in_mock_environment()) << "run under umockdev-wrapper";
    MockHidMouse mouse;
    mouse.model.resetToFactory();

    // The ioctl handler runs on a main context of its own, served by a thread.
    const std::unique_ptr<GMainContext, decltype(&g_main_context_unref)> owned(
        g_main_context_new(), g_main_context_unref);
    GMainContext* context = owned.get();
    ContextServer server(context);

    States states;
    HidDeviceAccess access;
    DeviceConfig config;
    config.vendorId = 0x1209;
    config.productId = 0x0007;
    access.configure(config);
    ASSERT_TRUE(access.start([&](const DeviceState& s) { states.add(s); }));

    UMockdevIoctlBase* handler = umockdev_ioctl_base_new();
    g_signal_connect(handler, "handle-ioctl", G_CALLBACK(answerHidrawIoctl), &mouse);
    g_main_context_push_thread_default(context);
    // Attached first, so that the node can be opened as soon as udev tells of it.
    ASSERT_TRUE(umockdev_testbed_attach_ioctl(testbed, "/dev/hidraw0", handler, nullptr));
    g_main_context_pop_thread_default(context);
    ASSERT_TRUE(umockdev_testbed_add_from_string(testbed, hidrawDeviceRecord().c_str(), nullptr));
    // The testbed tells of the node while it still writes the node's attributes; the kernel
    // tells only of a finished device. A second "add" is what a finished one looks like.
    umockdev_testbed_uevent(testbed, kHidrawPath, "add");

    ASSERT_TRUE(states.waitFor(2)) << "the udev monitor sees the arrival";
    const auto arrived = states.take();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0].state, 1);
    EXPECT_EQ(arrived[0].usagePage, kVendorUsagePage);
    EXPECT_EQ(arrived[1].usagePage, kConsumerUsagePage);

    const auto id = static_cast<uint16_t>(arrived[0].deviceId);
    DeviceLink link(
        access, [id] { return id; }, [](auto) {});
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    set.GroupID = 2;
    set.profiles[1].PollingRate = 8;
    DeviceProtocol::writeActiveProfile(link, set, DeviceProtocol::ApplyAfter::Yes);
    DeviceProtocol::writePollingRates(link, set, DeviceProtocol::ApplyAfter::Yes);
    ProfileSet read;
    PrepareProfileSet(read);
    DeviceProtocol::readActiveProfile(link, read);
    DeviceProtocol::readPollingRates(link, read);
    DeviceProtocol::readDpi(link, read);
    EXPECT_EQ(read.GroupID, 2);
    EXPECT_EQ(read.profiles[1].PollingRate, 8);
    EXPECT_EQ(read.profiles[4].DPIStageValue[4].ValueX, 61) << "a 64-byte report 3 read";
    {
        std::lock_guard lock(mouse.mutex);
        EXPECT_EQ(mouse.model.appliedMask() & 0x09, 0x09);
    }

    umockdev_testbed_uevent(testbed, kHidrawPath, "remove");
    ASSERT_TRUE(states.waitFor(2)) << "and sees it go";
    const auto removed = states.take();
    EXPECT_EQ(removed[0].state, 0);
    EXPECT_EQ(removed[0].deviceId, arrived[0].deviceId);

    g_object_unref(handler);
    g_object_unref(testbed);
}

} // namespace
} // namespace oblen
