#pragma once

#include "agent/FocusWatcher.h"

#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <xcb/xcb.h>

namespace oblen {

// The focus on an X11 desktop: the window manager names the active window in the root
// window's _NET_ACTIVE_WINDOW, and the agent hears each change of it as a property event (it
// never polls); the application is that window's WM_CLASS. A connection of its own to the
// X server, read on the window thread's event loop.
class X11FocusWatcher : public FocusWatcher {
    Q_OBJECT

  public:
    // Nothing when the display named by DISPLAY does not answer.
    static std::unique_ptr<X11FocusWatcher> connect();
    ~X11FocusWatcher() override;

    QString name() const override { return QStringLiteral("x11"); }

  private:
    X11FocusWatcher(xcb_connection_t* connection, xcb_window_t root);
    void readEvents();
    void readActiveWindow();
    void readWindowClass();
    xcb_atom_t atom(const char* name);

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_activeWindowAtom;
    xcb_window_t m_window = 0; // the active window, while its class is read
    int m_classAttempts = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // Clients may set WM_CLASS a moment after their window is mapped and activated.
    QTimer m_classRetry;
};

} // namespace oblen
