#pragma once

#include "device/DeviceAccess.h"

#include <memory>
#include <mutex>
#include <vector>

namespace oblen {

// Two transports watched at once, so that the agent finds a mouse wherever it is: the first
// (the real mouse over hidraw) wins while it has a collection plugged in; the second (the
// emulated mouse) is served only while the first has none. Switching from one to the other
// reads as the one unplugged and the other plugged in. Each collection served gets an
// identifier of this object's own, so that the two transports' identifiers never meet.
class CombinedDeviceAccess final : public DeviceAccess {
  public:
    CombinedDeviceAccess(std::unique_ptr<DeviceAccess> preferred,
                         std::unique_ptr<DeviceAccess> fallback);
    ~CombinedDeviceAccess() override;

    void configure(const DeviceConfig& config) override;
    void setInputCallback(InputCallback callback) override;
    // True when either transport could start.
    bool start(NotifyCallback notify) override;
    bool writeReport(uint16_t deviceId, std::span<const uint8_t> report) override;
    bool readReport(uint16_t deviceId, std::span<uint8_t> buffer) override;

  private:
    struct Collection {
        std::size_t source; // 0 preferred, 1 fallback
        int32_t innerId;
        int32_t usagePage;
        uint16_t outerId = 0; // 0 while not served
    };

    void onNotification(std::size_t source, const DeviceState& state);
    void onInput(std::size_t source, uint16_t innerId, std::span<const uint8_t> report);
    // The transport served now; the notifications that bring the agent from the one served
    // before to it are appended to told.
    void serve(std::vector<DeviceState>& told);
    std::size_t servedSource() const;
    DeviceAccess* sourceOf(uint16_t outerId, uint16_t& innerId);
    uint16_t nextId();

    InputCallback m_input;
    NotifyCallback m_notify;

    std::mutex m_notifyMutex; // notifications are told one sequence at a time, in order
    std::mutex m_mutex;       // guards the collections
    std::vector<Collection> m_collections;
    uint16_t m_lastId = 0;

    // Last, so that their threads end before anything they call back into goes.
    std::unique_ptr<DeviceAccess> m_sources[2];
};

} // namespace oblen
