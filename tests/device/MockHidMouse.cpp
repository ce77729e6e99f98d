#include "tests/device/MockHidMouse.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <linux/hidraw.h>
#include <sys/ioctl.h>

namespace oblen::test {

// A vendor collection (page 0xFFA0) with feature reports 2, 3, 4 and input report 8, and a
// consumer-control collection (page 0x000C) with input report 5.
namespace {

const uint8_t kReportDescriptor[] = {
    0x06, 0xA0, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02, 0x09, 0x01, 0x15, 0x00, 0x26, 0xFF,
    0x00, 0x75, 0x08, 0x95, 0x0F, 0xB1, 0x02, 0x85, 0x03, 0x09, 0x01, 0x95, 0x3F, 0xB1, 0x02,
    0x85, 0x04, 0x09, 0x01, 0x96, 0xFF, 0x03, 0xB1, 0x02, 0x85, 0x08, 0x09, 0x01, 0x95, 0x07,
    0x81, 0x02, 0xC0, 0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x05, 0x15, 0x00, 0x26, 0xFF,
    0x03, 0x19, 0x00, 0x2A, 0xFF, 0x03, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00, 0xC0,
};

} // namespace

const char* const kHidrawPath = "/sys/devices/kx7/0003:1209:0007.0001/hidraw/hidraw0";

std::string hidrawDeviceRecord() {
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

gboolean answerHidrawIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer user) {
    auto* mouse = static_cast<MockHidMouse*>(user);
    const gulong request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    const auto resolve = [&](gsize length) {
        return umockdev_ioctl_data_resolve(arg, 0, length, nullptr);
    };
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

ContextServer::ContextServer(GMainContext* context)
    : m_thread([this, context] {
          while (m_serving) {
              g_main_context_iteration(context, FALSE);
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
      }) {}

ContextServer::~ContextServer() {
    m_serving = false;
    m_thread.join();
}

} // namespace oblen::test
