#include "agent/WlrootsFocusWatcher.h"

#include "agent/AgentLog.h"
#include "agent/wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"
#include "settings/Log.h"

#include <QTimer>
#include <algorithm>
#include <cstring>
#include <wayland-client.h>

namespace oblen {
namespace {

constexpr uint32_t kProtocolVersion = 3;

using Window = WlrootsFocusWatcher::Window;

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    static_cast<WlrootsFocusWatcher*>(data)->onGlobal(registry, name, interface, version);
}

void onGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemoved};

void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                zwlr_foreign_toplevel_handle_v1* handle) {
    static_cast<WlrootsFocusWatcher*>(data)->onToplevel(handle);
}

void onFinished(void*, zwlr_foreign_toplevel_manager_v1*) {}

const zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {onToplevel, onFinished};

void onTitle(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}

void onAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
    static_cast<Window*>(data)->pendingAppId = appId;
}

void onOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

void onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    const auto* begin = static_cast<const uint32_t*>(states->data);
    const auto* end = begin + states->size / sizeof(uint32_t);
    static_cast<Window*>(data)->pendingActivated =
        std::find(begin, end, ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) != end;
}

void onParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

void onDone(void* data, zwlr_foreign_toplevel_handle_v1*) {
    auto& window = *static_cast<Window*>(data);
    window.watcher->onDone(window);
}

void onClosed(void* data, zwlr_foreign_toplevel_handle_v1*) {
    auto& window = *static_cast<Window*>(data);
    window.watcher->onClosed(window);
}

const zwlr_foreign_toplevel_handle_v1_listener kWindowListener = {
    onTitle, onAppId, onOutput, onOutput, onState, onDone, onClosed, onParent};

} // namespace

std::unique_ptr<WlrootsFocusWatcher> WlrootsFocusWatcher::connect() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    std::unique_ptr<WlrootsFocusWatcher> watcher(new WlrootsFocusWatcher(display));
    // The globals, then the windows there are already and their states.
    if (wl_display_roundtrip(display) < 0 || watcher->m_manager == nullptr ||
        wl_display_roundtrip(display) < 0) {
        return nullptr;
    }
    // The application that has the focus already, once the agent's event loop runs.
    QTimer::singleShot(0, watcher.get(), [w = watcher.get()] {
        if (w->m_focused != nullptr && !w->m_focused->appId.empty()) {
            emit w->focusChanged(QString::fromStdString(w->m_focused->appId), QString());
        }
    });
    return watcher;
}

WlrootsFocusWatcher::WlrootsFocusWatcher(wl_display* display) : m_display(display) {
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &kRegistryListener, this);
    m_notifier =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this,
                     &WlrootsFocusWatcher::readEvents);
}

WlrootsFocusWatcher::~WlrootsFocusWatcher() {
    m_notifier.reset();
    for (const auto& window : m_windows) {
        zwlr_foreign_toplevel_handle_v1_destroy(window->handle);
    }
    if (m_manager != nullptr) {
        zwlr_foreign_toplevel_manager_v1_destroy(m_manager);
    }
    wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

void WlrootsFocusWatcher::onGlobal(wl_registry* registry, uint32_t name, const char* interface,
                                   uint32_t version) {
    if (m_manager == nullptr &&
        std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
        m_manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface,
                             std::min(version, kProtocolVersion)));
        zwlr_foreign_toplevel_manager_v1_add_listener(m_manager, &kManagerListener, this);
    }
}

void WlrootsFocusWatcher::onToplevel(zwlr_foreign_toplevel_handle_v1* handle) {
    auto window = std::make_unique<Window>();
    window->watcher = this;
    window->handle = handle;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kWindowListener, window.get());
    m_windows.push_back(std::move(window));
}

void WlrootsFocusWatcher::onDone(Window& window) {
    const bool newlyFocused = window.pendingActivated && m_focused != &window;
    const bool renamed = window.pendingActivated && window.pendingAppId != window.appId;
    window.appId = window.pendingAppId;
    window.activated = window.pendingActivated;
    if (window.activated) {
        m_focused = &window;
    } else if (m_focused == &window) {
        m_focused = nullptr;
    }
    if ((newlyFocused || renamed) && !window.appId.empty()) {
        emit focusChanged(QString::fromStdString(window.appId), QString());
    }
}

void WlrootsFocusWatcher::onClosed(Window& window) {
    if (m_focused == &window) {
        m_focused = nullptr;
    }
    zwlr_foreign_toplevel_handle_v1_destroy(window.handle);
    std::erase_if(m_windows, [&](const auto& w) { return w.get() == &window; });
}

void WlrootsFocusWatcher::readEvents() {
    // Events already read (during a round trip) are handed out before the socket is read.
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0) {
            fail();
            return;
        }
    }
    wl_display_read_events(m_display);
    if (wl_display_dispatch_pending(m_display) < 0) {
        fail();
    }
}

void WlrootsFocusWatcher::fail() {
    qCWarning(lcAgent, "the Wayland compositor closed the connection: the focused application is "
                       "no longer followed");
    m_notifier->setEnabled(false);
}

} // namespace oblen

#include "moc_WlrootsFocusWatcher.cpp"
