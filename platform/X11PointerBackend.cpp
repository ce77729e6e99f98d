#include "platform/X11PointerBackend.h"

#include "settings/Log.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace oblen {
namespace {

// Windows' default thresholds, for the one an X server does not keep.
constexpr int kDefaultThreshold1 = 6;
constexpr int kDefaultThreshold2 = 10;

template <typename Fn> void forEachAccelSpeed(Display* display, Fn&& fn) {
    const Atom property = XInternAtom(display, "libinput Accel Speed", True);
    if (property == None) {
        return;
    }
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (devices[i].use != XISlavePointer) {
            continue;
        }
        int propertyCount = 0;
        Atom* properties = XIListProperties(display, devices[i].deviceid, &propertyCount);
        const bool has = std::find(properties, properties + propertyCount, property) !=
                         properties + propertyCount;
        XFree(properties);
        if (has && !fn(devices[i].deviceid, property)) {
            break;
        }
    }
    XIFreeDeviceInfo(devices);
}

// A device's one 32-bit float property; nothing when it has none.
std::optional<float> floatProperty(Display* display, int device, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<float> value;
    if (XIGetProperty(display, device, property, 0, 1, False, AnyPropertyType, &type, &format,
                      &items, &after, &data) == Success &&
        items == 1 && format == 32 && data) {
        float read = 0;
        std::memcpy(&read, data, sizeof read);
        value = read;
    }
    XFree(data);
    return value;
}

} // namespace

double libinputSpeedOf(int speed) {
    return std::clamp((speed - 10) / 10.0, -1.0, 1.0);
}

int speedOfLibinput(double value) {
    return std::clamp(static_cast<int>(std::lround(value * 10 + 10)), 1, 20);
}

std::unique_ptr<X11PointerBackend> X11PointerBackend::open(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<X11PointerBackend>(new X11PointerBackend(display));
}

X11PointerBackend::~X11PointerBackend() {
    XCloseDisplay(m_display);
}

std::optional<int> X11PointerBackend::pointerSpeed() {
    const Atom defaultProperty = XInternAtom(m_display, "libinput Accel Speed Default", True);
    std::optional<int> speed;
    forEachAccelSpeed(m_display, [&](int device, Atom property) {
        const auto value = floatProperty(m_display, device, property);
        // A device at its driver's default (a new one after a replug, or one nobody set) holds
        // no speed of the user's: taking it over would replace the profile's with the default.
        if (value && (defaultProperty == None ||
                      value != floatProperty(m_display, device, defaultProperty))) {
            speed = speedOfLibinput(*value);
        }
        return !speed;
    });
    // Nothing when no device keeps a speed (no libinput devices): the profile keeps its own.
    return speed;
}

std::optional<MouseParameters> X11PointerBackend::mouseParameters() {
    int numerator = 1, denominator = 1, threshold = 0;
    XGetPointerControl(m_display, &numerator, &denominator, &threshold);
    const double ratio = denominator > 0 ? static_cast<double>(numerator) / denominator : 1.0;
    if (ratio <= 1.0) {
        return MouseParameters{kDefaultThreshold1, kDefaultThreshold2, 0};
    }
    if (ratio < 4.0) {
        return MouseParameters{threshold, kDefaultThreshold2, 1};
    }
    return MouseParameters{kDefaultThreshold1, threshold, 2};
}

void X11PointerBackend::setDoubleClickTime(int milliseconds) {
    logDebug(LogLayer::Platform,
             "X11 keeps no double-click time; " + std::to_string(milliseconds) + " ms not set");
}

void X11PointerBackend::setMouseParameters(const MouseParameters& p) {
    switch (p.level) {
    case 0:
        XChangePointerControl(m_display, True, True, 1, 1, p.threshold1);
        break;
    case 1:
        XChangePointerControl(m_display, True, True, 2, 1, p.threshold1);
        break;
    default:
        XChangePointerControl(m_display, True, True, 4, 1, p.threshold2);
        break;
    }
    // A round trip, so that the change is in effect when this returns.
    XSync(m_display, False);
}

void X11PointerBackend::setPointerSpeed(int speed) {
    float value = static_cast<float>(libinputSpeedOf(speed));
    forEachAccelSpeed(m_display, [&](int device, Atom property) {
        const Atom floatType = XInternAtom(m_display, "FLOAT", False);
        XIChangeProperty(m_display, device, property, floatType, 32, PropModeReplace,
                         reinterpret_cast<unsigned char*>(&value), 1);
        return true;
    });
    XSync(m_display, False);
}

} // namespace oblen
