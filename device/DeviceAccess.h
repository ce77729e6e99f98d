#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace oblen {

inline constexpr uint16_t kVendorUsagePage = 0xFFA0;
inline constexpr uint16_t kConsumerUsagePage = 0x000C;

// One HID collection of the mouse arriving (state 1) or going away (state 0).
struct DeviceState {
    int32_t state = 0;
    int32_t deviceId = 0; // the low 16 bits address the collection
    int32_t extra = 0;
    int32_t usagePage = 0; // low 16 bits: 0xFFA0 configuration, 0x000C consumer control

    bool operator==(const DeviceState&) const = default;
};

// Which device to watch: vendor and product, then the collection filter the agent has
// always passed (2, 0x02FF, 0x0200, 1, 0x000C, 1, 0xFFA0).
struct DeviceConfig {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::array<uint32_t, 7> filter{2, 0x02FF, 0x0200, 1, kConsumerUsagePage, 1, kVendorUsagePage};
};

// The five operations through which the agent reaches the mouse. Callbacks may come on a
// thread of the implementation's own.
class DeviceAccess {
  public:
    using InputCallback = std::function<void(uint16_t deviceId, std::span<const uint8_t> report)>;
    using NotifyCallback = std::function<void(const DeviceState& state)>;

    virtual ~DeviceAccess() = default;

    virtual void configure(const DeviceConfig& config) = 0;
    virtual void setInputCallback(InputCallback callback) = 0;
    // Starts monitoring: notify is called for every watched collection that arrives or goes,
    // including those present now. Returns false when monitoring could not start.
    virtual bool start(NotifyCallback notify) = 0;
    // Byte 0 of a report is its report ID; lengths are 16, 64 or 1024. False when the report
    // did not reach the collection (it is gone, or the transport failed).
    virtual bool writeReport(uint16_t deviceId, std::span<const uint8_t> report) = 0;
    // buffer holds the report ID and 0xF2; on return it holds the reply, data from byte 8.
    // A failed read leaves it as it was and returns false.
    virtual bool readReport(uint16_t deviceId, std::span<uint8_t> buffer) = 0;
};

} // namespace oblen
