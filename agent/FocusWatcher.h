#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

namespace oblen {

// Follows which application has the focus, the way the desktop in use lets a program see it.
// One backend per kind of desktop; create() picks the one the session offers.
class FocusWatcher : public QObject {
    Q_OBJECT

  public:
    // What the session offers, looked at in this order: GNOME Shell and KWin (on the session
    // bus), a wlroots compositor (WAYLAND_DISPLAY with the foreign-toplevel protocol), an X11
    // window manager (DISPLAY, outside a Wayland session); else none. installFolder holds the
    // KWin script.
    static std::unique_ptr<FocusWatcher> create(const std::filesystem::path& installFolder);

    // As the agent's FocusBackend property names it: x11, wlroots, kwin, gnome or none.
    virtual QString name() const = 0;
    // Whether the focus reaches the agent over its API (FocusChanged, called by a script in
    // the compositor) instead of through this object's signal.
    virtual bool reportedOverBus() const { return false; }
    // Why following the focus does not work, with what the user can do; empty when it does.
    virtual QString problem() const { return {}; }

  signals:
    // An application took the focus: its id (the Wayland app id or the X11 window class) and,
    // on X11, the instance part of its WM_CLASS.
    void focusChanged(const QString& appId, const QString& instance);
    void problemChanged();
};

} // namespace oblen
