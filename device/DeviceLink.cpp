#include "device/DeviceLink.h"

#include <thread>

namespace oblen {

DeviceLink::DeviceLink(DeviceAccess& access, Target target, Pause pause)
    : m_access(access), m_target(std::move(target)), m_pause(std::move(pause)) {}

void DeviceLink::send(const DeviceReport& report) {
    m_failed = m_failed || !m_access.writeReport(m_target(), report.span());
}

DeviceReport DeviceLink::read(ReportId id, uint16_t address, uint8_t length) {
    send(DeviceReport::readRequest(id, address, length));
    DeviceReport reply = DeviceReport::readBuffer(id);
    m_failed = m_failed || !m_access.readReport(m_target(), reply.bytes);
    return reply;
}

DeviceLink::Pause DeviceLink::sleepingPause() {
    return [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
}

} // namespace oblen
