#include "agent/X11FocusWatcher.h"

#include "agent/AgentLog.h"
#include "settings/Log.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace oblen {
namespace {

using namespace std::chrono_literals;

constexpr auto kClassRetry = 50ms;
constexpr int kClassAttempts = 10;

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPointer<Reply> owned(Reply* reply) {
    return ReplyPointer<Reply>(reply, &std::free);
}

} // namespace

std::unique_ptr<X11FocusWatcher> X11FocusWatcher::connect() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int n = 0; n < screenNumber && screens.rem > 0; ++n) {
        xcb_screen_next(&screens);
    }
    return std::unique_ptr<X11FocusWatcher>(new X11FocusWatcher(connection, screens.data->root));
}

X11FocusWatcher::X11FocusWatcher(xcb_connection_t* connection, xcb_window_t root)
    : m_connection(connection), m_root(root), m_activeWindowAtom(atom("_NET_ACTIVE_WINDOW")) {
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    m_classRetry.setSingleShot(true);
    m_classRetry.setInterval(kClassRetry);
    QObject::connect(&m_classRetry, &QTimer::timeout, this, &X11FocusWatcher::readWindowClass);
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                   QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this,
                     &X11FocusWatcher::readEvents);
    xcb_flush(m_connection);
    // The application that has the focus already, once the agent's event loop runs.
    QTimer::singleShot(0, this, &X11FocusWatcher::readActiveWindow);
}

X11FocusWatcher::~X11FocusWatcher() {
    m_notifier.reset();
    xcb_disconnect(m_connection);
}

xcb_atom_t X11FocusWatcher::atom(const char* name) {
    const auto cookie =
        xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const auto reply = owned(xcb_intern_atom_reply(m_connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Every event the connection holds, also those that came in while a reply was awaited.
void X11FocusWatcher::readEvents() {
    bool activeWindowChanged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
            activeWindowChanged = activeWindowChanged || (property->window == m_root &&
                                                          property->atom == m_activeWindowAtom);
        }
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection) != 0) {
        qCWarning(lcAgent, "the X server closed the connection: the focused application is no "
                           "longer followed");
        m_notifier->setEnabled(false);
        m_classRetry.stop();
        return;
    }
    if (activeWindowChanged) {
        readActiveWindow();
    }
}

void X11FocusWatcher::readActiveWindow() {
    const auto cookie =
        xcb_get_property(m_connection, 0, m_root, m_activeWindowAtom, XCB_ATOM_WINDOW, 0, 1);
    const auto reply = owned(xcb_get_property_reply(m_connection, cookie, nullptr));
    xcb_window_t window = 0;
    if (reply && xcb_get_property_value_length(reply.get()) == sizeof(xcb_window_t)) {
        std::memcpy(&window, xcb_get_property_value(reply.get()), sizeof window);
    }
    // Some window managers name no window for a moment between two: that is no change.
    if (window != 0 && window != m_window) {
        m_window = window;
        m_classAttempts = 0;
        readWindowClass();
    }
    readEvents();
}

void X11FocusWatcher::readWindowClass() {
    const auto cookie =
        xcb_get_property(m_connection, 0, m_window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    const auto reply = owned(xcb_get_property_reply(m_connection, cookie, nullptr));
    const int length = reply ? xcb_get_property_value_length(reply.get()) : 0;
    if (length > 0) {
        // "instance\0class\0"
        const char* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
        const QString instance = QString::fromLatin1(text, qstrnlen(text, length));
        const int classAt = static_cast<int>(instance.size()) + 1;
        const QString windowClass =
            classAt < length
                ? QString::fromLatin1(text + classAt, qstrnlen(text + classAt, length - classAt))
                : instance;
        m_classRetry.stop();
        emit focusChanged(windowClass, instance);
    } else if (++m_classAttempts < kClassAttempts) {
        m_classRetry.start();
    }
    readEvents();
}

} // namespace oblen

#include "moc_X11FocusWatcher.cpp"
