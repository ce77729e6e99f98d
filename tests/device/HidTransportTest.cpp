// The hidraw transport against a mouse that exists only in a umockdev testbed: udev sees it
// arrive and go, and the model answers its feature-report ioctls. Runs under umockdev-wrapper.
#include "DeviceProtocol.h"
#include "HidDeviceAccess.h"
#include "MouseModel.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <memory>
#include <mutex>
#include <thread>
#include <umockdev.h>

namespace oblen {
namespace {

using namespace std::chrono_literals;

// A vendor collection (page 0xFFA0) with feature reports 2, 3, 4 and input report 8, and a
// consumer-control collection (page 0x000C) with input report 5.
const uint8_t kReportDescriptor[] = {
    0x06, 0xA0, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02, 0x09, 0x01, 0x15, 0x00, 0x26, 0xFF,
    0x00, 0x75, 0x08, 0x95, 0x0F, 0xB1, 0x02, 0x85, 0x03, 0x09, 0x01, 0x95, 0x3F, 0xB1, 0x02,
    0x85, 0x04, 0x09, 0x01, 0x96, 0xFF, 0x03, 0xB1, 0x02, 0x85, 0x08, 0x09, 0x01, 0x95, 0x07,
    0x81, 0x02, 0xC0, 0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x05, 0x15, 0x00, 0x26, 0xFF,
    0x03, 0x19, 0x00, 0x2A, 0xFF, 0x03, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00, 0xC0,
};

constexpr const char* kHidrawPath = "/sys/devices/kx7/0003:1209:0007.0001/hidraw/hidraw0";

// The mouse as udev describes it: the hidraw node, its HID device (with the report
// descriptor, which hidapi reads for the usage pages) and the USB device.
std::string deviceRecord() {
    std::string descriptor;
    char digits[3];
    for (const uint8_t b : kReportDescriptor) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        descriptor += digits;
    }
    return std::string("P: /devices/kx7/0003:1209:0007.0001/hidraw/hidraw0\n"
                       "N: hidraw0\n"
                       "E: DEVNAME=/dev/hidraw0\n"
                       "E: SUBSYSTEM=hidraw\n"
                       "A: dev=241:0\\n\n"
                       "L: device=../..\n"
                       "\n"
                       "P: /devices/kx7/0003:1209:0007.0001\n"
                       "E: SUBSYSTEM=hid\n"
                       "E: HID_ID=0003:00001209:00000007\n"
                       "E: HID_NAME=Oblen KX7\n"
                       "E: HID_PHYS=usb-kx7/input0\n"
                       "E: HID_UNIQ=\n"
                       "H: report_descriptor=") +
           descriptor +
           "\n"
           "\n"
           "P: /devices/kx7\n"
           "E: SUBSYSTEM=usb\n"
           "E: DEVTYPE=usb_device\n"
           "A: idVendor=1209\\n\n"
           "A: idProduct=0007\\n\n";
}

struct FakeMouse {
    std::mutex mutex;
    MouseModel model;
};

gboolean answerIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer user) {
    auto* mouse = static_cast<FakeMouse*>(user);
    const gulong request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    const auto resolve = [&](gsize length) { return umockdev_ioctl_data_resolve(arg, 0, length, nullptr); };
    if (request == HIDIOCGRDESCSIZE) {
        UMockdevIoctlData* data = resolve(sizeof(int));
        const int size = sizeof kReportDescriptor;
        memcpy(data->data, &size, sizeof size);
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    }
    if (request == HIDIOCGRDESC) {
        UMockdevIoctlData* data = resolve(sizeof(hidraw_report_descriptor));
        hidraw_report_descriptor descriptor{};
        descriptor.size = sizeof kReportDescriptor;
        memcpy(descriptor.value, kReportDescriptor, sizeof kReportDescriptor);
        memcpy(data->data, &descriptor, sizeof descriptor);
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    }
    if (request == HIDIOCGRAWINFO) {
        UMockdevIoctlData* data = resolve(sizeof(hidraw_devinfo));
        const hidraw_devinfo info{3, 0x1209, 0x0007};
        memcpy(data->data, &info, sizeof info);
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    }
    const unsigned length = _IOC_SIZE(request);
    if (_IOC_TYPE(request) == 'H' && (_IOC_NR(request) == 0x06 || _IOC_NR(request) == 0x07)) {
        UMockdevIoctlData* data = resolve(length);
        std::lock_guard lock(mouse->mutex);
        if (_IOC_NR(request) == 0x06) {
            mouse->model.handleWrite(std::span<const uint8_t>(data->data, length));
        } else {
            mouse->model.handleRead(std::span<uint8_t>(data->data, length));
        }
        umockdev_ioctl_client_complete(client, length, 0);
        return TRUE;
    }
    return FALSE;
}

// Iterates a GLib main context on a thread of its own for as long as it lives.
class ContextServer {
  public:
    explicit ContextServer(GMainContext* context)
        : m_thread([this, context] {
              while (m_serving) {
                  g_main_context_iteration(context, FALSE);
                  std::this_thread::sleep_for(1ms);
              }
          }) {}
    ~ContextServer() {
        m_serving = false;
        m_thread.join();
    }

  private:
    std::atomic<bool> m_serving = true;
    std::thread m_thread;
};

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
    FakeMouse mouse;
    mouse.model.resetToFactory();

    // The ioctl handler runs on a main context of its own, served by a thread.
    const std::unique_ptr<GMainContext, decltype(&g_main_context_unref)> owned(g_main_context_new(),
                                                                               g_main_context_unref);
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
    g_signal_connect(handler, "handle-ioctl", G_CALLBACK(answerIoctl), &mouse);
    g_main_context_push_thread_default(context);
    // Attached first, so that the node can be opened as soon as udev tells of it.
    ASSERT_TRUE(umockdev_testbed_attach_ioctl(testbed, "/dev/hidraw0", handler, nullptr));
    g_main_context_pop_thread_default(context);
    ASSERT_TRUE(umockdev_testbed_add_from_string(testbed, deviceRecord().c_str(), nullptr));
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
    DeviceLink link(access, [id] { return id; }, [](auto) {});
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
