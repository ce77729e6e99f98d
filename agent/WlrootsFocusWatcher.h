#pragma once

#include "agent/FocusWatcher.h"

#include <QSocketNotifier>
#include <memory>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

namespace oblen {

// The focus on a wlroots compositor (sway, Hyprland, labwc, Wayfire, river...): the
// foreign-toplevel protocol tells every window's app id and states, and the window in the
// "activated" state has the focus. A Wayland connection of its own, read on the window
// thread's event loop when the compositor sends something.
class WlrootsFocusWatcher : public FocusWatcher {
    Q_OBJECT

  public:
    // Nothing when WAYLAND_DISPLAY's compositor does not answer or lacks the protocol.
    static std::unique_ptr<WlrootsFocusWatcher> connect();
    ~WlrootsFocusWatcher() override;

    QString name() const override { return QStringLiteral("wlroots"); }

    // The protocol's callbacks.
    struct Window {
        WlrootsFocusWatcher* watcher = nullptr;
        zwlr_foreign_toplevel_handle_v1* handle = nullptr;
        std::string appId, pendingAppId;
        bool activated = false, pendingActivated = false;
    };
    void onGlobal(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    void onToplevel(zwlr_foreign_toplevel_handle_v1* handle);
    void onDone(Window& window);
    void onClosed(Window& window);

  private:
    explicit WlrootsFocusWatcher(wl_display* display);
    void readEvents();
    void fail();

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    zwlr_foreign_toplevel_manager_v1* m_manager = nullptr;
    std::vector<std::unique_ptr<Window>> m_windows;
    const Window* m_focused = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace oblen
