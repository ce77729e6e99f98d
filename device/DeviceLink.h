#pragma once

#include "device/DeviceAccess.h"
#include "device/DeviceReport.h"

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

    // Once a report fails to reach the mouse, nothing more is sent and every read gives its
    // empty buffer until clearFailure(): a sequence stops at the first report the mouse did
    // not get, and its end tells from failed() whether the mouse holds all of it.
    void send(const DeviceReport& report);
    // Sends the read request, then reads the reply into a buffer of the same report ID.
    DeviceReport read(ReportId id, uint16_t address, uint8_t length);
    void pause(std::chrono::milliseconds duration) { m_pause(duration); }
    bool failed() const { return m_failed; }
    void clearFailure() { m_failed = false; }

    static Pause sleepingPause();

  private:
    DeviceAccess& m_access;
    Target m_target;
    Pause m_pause;
    bool m_failed = false;
};

} // namespace oblen
