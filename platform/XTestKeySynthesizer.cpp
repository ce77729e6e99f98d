#include "platform/XTestKeySynthesizer.h"

#include "platform/LinuxKeyCodes.h"
#include "settings/Log.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace oblen {

std::unique_ptr<XTestKeySynthesizer> XTestKeySynthesizer::open(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr) {
        return nullptr;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<XTestKeySynthesizer>(new XTestKeySynthesizer(display));
}

XTestKeySynthesizer::~XTestKeySynthesizer() {
    XCloseDisplay(m_display);
}

void XTestKeySynthesizer::key(uint8_t virtualKey, KeyDirection direction) {
    const auto linuxKey = linuxKeyOfVirtualKey(virtualKey);
    if (!linuxKey) {
        logDebug(LogLayer::Platform, "no key for virtual key " + std::to_string(virtualKey));
        return;
    }
    XTestFakeKeyEvent(m_display, *linuxKey + kXKeycodeOffset, direction == KeyDirection::Press,
                      CurrentTime);
    XFlush(m_display);
}

} // namespace oblen
