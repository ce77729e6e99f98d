#include "tests/support/XKeyRecorder.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <chrono>

namespace oblen::test {

void XKeyRecorder::initThreads() {
    XInitThreads();
}

XKeyRecorder::XKeyRecorder(const std::string& display)
    : m_control(XOpenDisplay(display.c_str())), m_data(XOpenDisplay(display.c_str())) {
    XRecordRange* range = XRecordAllocRange();
    range->device_events.first = KeyPress;
    range->device_events.last = KeyRelease;
    XRecordClientSpec clients = XRecordAllClients;
    m_context = XRecordCreateContext(m_control, 0, &clients, 1, &range, 1);
    XFree(range);
    XSync(m_control, False);
    m_thread = std::thread([this] {
        XRecordEnableContext(m_data, m_context,
                             reinterpret_cast<XRecordInterceptProc>(&XKeyRecorder::intercept),
                             reinterpret_cast<XPointer>(this));
    });
    // Give the server a moment to start recording before anything is synthesized.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

XKeyRecorder::~XKeyRecorder() {
    stop();
    XRecordFreeContext(m_control, m_context);
    XCloseDisplay(m_data);
    XCloseDisplay(m_control);
}

std::vector<KeyEvent> XKeyRecorder::stop() {
    if (m_thread.joinable()) {
        XRecordDisableContext(m_control, m_context);
        XSync(m_control, False);
        m_thread.join();
    }
    std::lock_guard lock(m_mutex);
    return m_events;
}

void XKeyRecorder::intercept(char* self, void* raw) {
    auto* recorder = reinterpret_cast<XKeyRecorder*>(self);
    auto* data = static_cast<XRecordInterceptData*>(raw);
    if (data->category == XRecordFromServer && data->data_len > 0) {
        const auto* event = reinterpret_cast<const xEvent*>(data->data);
        std::lock_guard lock(recorder->m_mutex);
        recorder->m_events.push_back(
            {event->u.u.type == KeyPress, event->u.u.detail, event->u.keyButtonPointer.time});
    }
    XRecordFreeData(data);
}

} // namespace oblen::test
