// An XEmbed system tray, as a panel on X11 offers it: "xembed_tray_peer LOG" takes the tray
// selection of screen 0, announces itself, and embeds each icon that asks to dock, side by side
// from the screen's top-left corner; it logs "docked X Y W H" in screen coordinates.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fstream>
#include <string>

namespace {

constexpr long kRequestDock = 0;
constexpr long kEmbeddedNotify = 0;
constexpr int kIconSize = 24;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Window tray =
        XCreateSimpleWindow(display, root, 0, 0, 8 * kIconSize, kIconSize, 0, 0, 0x202020);
    XSelectInput(display, tray, SubstructureNotifyMask);
    XMapWindow(display, tray);
    const Atom selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
    const Atom opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
    const Atom xembed = XInternAtom(display, "_XEMBED", False);
    XSetSelectionOwner(display, selection, tray, CurrentTime);
    if (XGetSelectionOwner(display, selection) != tray) {
        return 1;
    }
    XEvent manager{};
    manager.xclient.type = ClientMessage;
    manager.xclient.window = root;
    manager.xclient.message_type = XInternAtom(display, "MANAGER", False);
    manager.xclient.format = 32;
    manager.xclient.data.l[0] = CurrentTime;
    manager.xclient.data.l[1] = static_cast<long>(selection);
    manager.xclient.data.l[2] = static_cast<long>(tray);
    XSendEvent(display, root, False, StructureNotifyMask, &manager);
    XSync(display, False);
    std::ofstream(argv[1], std::ios::app) << "ready\n";

    int docked = 0;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.message_type != opcode ||
            event.xclient.data.l[1] != kRequestDock) {
            continue;
        }
        const auto icon = static_cast<Window>(event.xclient.data.l[2]);
        const int x = docked++ * kIconSize;
        XReparentWindow(display, icon, tray, x, 0);
        XResizeWindow(display, icon, kIconSize, kIconSize);
        XEvent notify{};
        notify.xclient.type = ClientMessage;
        notify.xclient.window = icon;
        notify.xclient.message_type = xembed;
        notify.xclient.format = 32;
        notify.xclient.data.l[0] = CurrentTime;
        notify.xclient.data.l[1] = kEmbeddedNotify;
        notify.xclient.data.l[3] = static_cast<long>(tray);
        notify.xclient.data.l[4] = 0; // protocol version
        XSendEvent(display, icon, False, NoEventMask, &notify);
        XMapRaised(display, icon);
        XSync(display, False);
        std::ofstream(argv[1], std::ios::app)
            << "docked " << x << " 0 " << kIconSize << " " << kIconSize << "\n";
    }
}
