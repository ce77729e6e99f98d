#pragma once

#include "DeviceAccess.h"
#include "DeviceReport.h"

#include <chrono>
#include <functional>

namespace oblen {

// How the protocol's operations reach the mouse: the device access, the collection that is
// addressed at the moment of sending, and the pauses the batch commands need (injectable,
// so that tests need not sleep).
class DeviceLink {
  public:
    using Target = std::function<uint16_t()>;
    using Pause = std::function<void(std::chrono::milliseconds)>;

    DeviceLink(DeviceAccess& access, Target target, Pause pause);

    void send(const DeviceReport& report);
    // Sends the read request, then reads the reply into a buffer of the same report ID.
    DeviceReport read(ReportId id, uint16_t address, uint8_t length);
    void pause(std::chrono::milliseconds duration) { m_pause(duration); }

    static Pause sleepingPause();

  private:
    DeviceAccess& m_access;
    Target m_target;
    Pause m_pause;
};

} // namespace oblen
