#pragma once

#include "sim/MouseModel.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// GLib names a member "signals", which Qt defines as a keyword: usable beside Qt's headers.
#pragma push_macro("signals")
#undef signals
#include <glib.h>
#include <umockdev.h>
#pragma pop_macro("signals")

namespace oblen::test {

// The mouse's hidraw node as a umockdev testbed shows it: a vendor collection (page 0xFFA0)
// with feature reports 2, 3, 4 and input report 8, and a consumer-control collection (page
// 0x000C) with input report 5, on one node /dev/hidraw0 of USB device 1209:0007.
extern const char* const kHidrawPath;

// The udev records of the node, its HID device (with the report descriptor, which hidapi reads
// for the usage pages) and its USB device.
std::string hidrawDeviceRecord();

// The mouse's memory behind the node: answers its feature-report ioctls.
struct MockHidMouse {
    std::mutex mutex;
    MouseModel model;
};

// The ioctl handler for umockdev_ioctl_base's "handle-ioctl" signal; user is a MockHidMouse.
gboolean answerHidrawIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, gpointer user);

// Iterates a GLib main context on a thread of its own for as long as it lives.
class ContextServer {
  public:
    explicit ContextServer(GMainContext* context);
    ~ContextServer();

  private:
    std::atomic<bool> m_serving = true;
    std::thread m_thread;
};

} // namespace oblen::test
