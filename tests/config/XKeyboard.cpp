#include "tests/config/XKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <thread>

namespace oblen::test {

namespace {
// X key codes are the Linux ones shifted by 8.
constexpr unsigned kXKeycodeOffset = 8;
} // namespace

XKeyboard::XKeyboard(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}

XKeyboard::~XKeyboard() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

void XKeyboard::key(uint16_t linuxKey, bool press) {
    XTestFakeKeyEvent(m_display, linuxKey + kXKeycodeOffset, press, CurrentTime);
    XSync(m_display, False);
}

void XKeyboard::tap(uint16_t linuxKey) {
    using namespace std::chrono_literals;
    key(linuxKey, true);
    std::this_thread::sleep_for(30ms);
    key(linuxKey, false);
    std::this_thread::sleep_for(100ms);
}

} // namespace oblen::test
