// Key synthesis and pointer control against a real X server (Xvfb), observed by the server.
#include "platform/HostActions.h"
#include "platform/LinuxKeyCodes.h"
#include "platform/X11PointerBackend.h"
#include "platform/XTestKeySynthesizer.h"
#include "tests/platform/FakeHostServices.h"
#include "tests/support/XKeyRecorder.h"
#include "tests/support/XvfbServer.h"

// gtest first: the X headers define None and Bool as macros.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <linux/input-event-codes.h>
#include <mutex>
#include <thread>

namespace oblen {
namespace {

TEST(X11Services, CtrlXReachesTheServerAsFourEventsFiftyMillisecondsApart) {
    XInitThreads(); // the recorder's connection is served on a thread of its own
    test::XvfbServer server;
    ASSERT_TRUE(server.running());
    auto keys = XTestKeySynthesizer::open(server.display().c_str());
    ASSERT_TRUE(keys);
    test::XKeyRecorder recorder(server.display());
    test::FakeHost host;
    HostServices services{*keys, host, host,
                          [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }};
    ASSERT_TRUE(HostActions(services).perform(17));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the last event on its way
    const auto events = recorder.stop();
    ASSERT_EQ(events.size(), 4u);
    const int ctrl = KEY_LEFTCTRL + kXKeycodeOffset, x = KEY_X + kXKeycodeOffset;
    EXPECT_TRUE(events[0].press && events[0].keycode == ctrl);
    EXPECT_TRUE(events[1].press && events[1].keycode == x);
    EXPECT_TRUE(!events[2].press && events[2].keycode == x);
    EXPECT_TRUE(!events[3].press && events[3].keycode == ctrl);
    // The server stamps a key when it gets to it: on a loaded machine one late key shortens the
    // gap after it by as much as it lengthened the one before, so the three pauses are checked
    // together, and each only for being a pause at all.
    for (int i = 1; i < 4; ++i) {
        const long gap = static_cast<long>(events[i].timeMs - events[i - 1].timeMs);
        EXPECT_GE(gap, 20) << "event " << i;
        EXPECT_LE(gap, 300) << "event " << i; // loose: a loaded machine oversleeps
    }
    // A late first key shortens the whole too; three pauses of nothing would be near 0.
    EXPECT_GE(static_cast<long>(events[3].timeMs - events[0].timeMs), 120);
}

TEST(X11Services, PointerAccelerationThroughTheCorePointerControl) {
    test::XvfbServer server;
    ASSERT_TRUE(server.running());
    auto backend = X11PointerBackend::open(server.display().c_str());
    ASSERT_TRUE(backend);
    Display* display = XOpenDisplay(server.display().c_str());
    struct Case {
        MouseParameters set;
        int numerator, denominator, threshold;
        MouseParameters readBack;
    };
    const Case cases[] = {
        {{2, 8, 2}, 4, 1, 8, {6, 8, 2}},
        {{4, 10, 1}, 2, 1, 4, {4, 10, 1}},
        {{6, 10, 0}, 1, 1, 6, {6, 10, 0}},
    };
    for (const auto& c : cases) {
        backend->setMouseParameters(c.set);
        int numerator = 0, denominator = 0, threshold = 0;
        XGetPointerControl(display, &numerator, &denominator, &threshold);
        EXPECT_EQ(numerator, c.numerator) << c.set.level;
        EXPECT_EQ(denominator, c.denominator) << c.set.level;
        EXPECT_EQ(threshold, c.threshold) << c.set.level;
        EXPECT_EQ(backend->mouseParameters(), c.readBack) << c.set.level;
    }
    EXPECT_EQ(backend->pointerSpeed(), std::nullopt)
        << "no libinput devices on Xvfb: no speed kept";
    XCloseDisplay(display);
}

// Xvfb's pointer given the properties the libinput driver gives each of its devices.
void setFloatProperty(Display* display, int device, const char* name, float value) {
    XIChangeProperty(display, device, XInternAtom(display, name, False),
                     XInternAtom(display, "FLOAT", False), 32, PropModeReplace,
                     reinterpret_cast<unsigned char*>(&value), 1);
}
int slavePointer(Display* display) {
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i) {
        found = devices[i].use == XISlavePointer ? devices[i].deviceid : -1;
    }
    XIFreeDeviceInfo(devices);
    return found;
}

// A device's speed is taken over only when somebody set it: at the driver's default (a device
// plugged in anew) it would replace the profile's speed with the default.
TEST(X11Services, PointerSpeedThroughTheLibinputProperties) {
    test::XvfbServer server;
    ASSERT_TRUE(server.running());
    Display* display = XOpenDisplay(server.display().c_str());
    const int pointer = slavePointer(display);
    ASSERT_GE(pointer, 0);
    setFloatProperty(display, pointer, "libinput Accel Speed", 0.0F);
    setFloatProperty(display, pointer, "libinput Accel Speed Default", 0.0F);
    XSync(display, False);
    auto backend = X11PointerBackend::open(server.display().c_str());
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->pointerSpeed(), std::nullopt) << "at the default";

    backend->setPointerSpeed(16);
    EXPECT_EQ(backend->pointerSpeed(), 16);
    setFloatProperty(display, pointer, "libinput Accel Speed", -0.6F);
    XSync(display, False);
    EXPECT_EQ(backend->pointerSpeed(), 4) << "set by another program";
    setFloatProperty(display, pointer, "libinput Accel Speed", 0.0F);
    XSync(display, False);
    EXPECT_EQ(backend->pointerSpeed(), std::nullopt) << "back at the default";
    XCloseDisplay(display);
}

} // namespace
} // namespace oblen
