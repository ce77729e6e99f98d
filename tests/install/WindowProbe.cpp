#include "tests/install/WindowProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace oblen::test {

namespace {

// Windows come and go while they are looked at; Xlib's own handler would end the whole test
// process (and orphan what it started) over a window that has just closed.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

WindowProbe::WindowProbe(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {
    XSetErrorHandler(ignoreError);
}

WindowProbe::~WindowProbe() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

int WindowProbe::outlineRectangles(const std::string& title) const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) ==
        0) {
        return 0;
    }
    int rectangles = 0;
    for (unsigned i = 0; i < count && rectangles == 0; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(m_display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable || XFetchName(m_display, children[i], &name) == 0) {
            continue;
        }
        if (title == name) {
            int ordering = 0;
            XRectangle* outline =
                XShapeGetRectangles(m_display, children[i], ShapeBounding, &rectangles, &ordering);
            XFree(outline);
        }
        XFree(name);
    }
    XFree(children);
    return rectangles;
}

} // namespace oblen::test
