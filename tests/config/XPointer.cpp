#include "tests/config/XPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <thread>

namespace oblen::test {

XPointer::XPointer(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}

XPointer::~XPointer() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

void XPointer::moveTo(int x, int y) {
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void XPointer::click() {
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void XPointer::press() {
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
}

void XPointer::release() {
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void XPointer::clickAt(int x, int y) {
    moveTo(x, y);
    click();
}

void XPointer::clickEach(const std::vector<std::pair<int, int>>& places) {
    for (const auto& [x, y] : places) {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    }
    XSync(m_display, False);
}

} // namespace oblen::test
