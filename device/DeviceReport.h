#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace oblen {

enum class ReportId : uint8_t { Short = 2, Medium = 3, Long = 4 };

// The fixed length each report ID is always sent with.
constexpr std::size_t reportLength(ReportId id) {
    switch (id) {
    case ReportId::Short:
        return 16;
    case ReportId::Medium:
        return 64;
    case ReportId::Long:
        return 1024;
    }
    return 16;
}

enum Command : uint8_t {
    cmdApply = 0xF1,
    cmdRead = 0xF2,
    cmdWrite = 0xF3,
    cmdBatch = 0xF5,
};

inline constexpr std::size_t kReportDataOffset = 8;

// A zero-filled report: ID, command, address (or arguments) low and high, length, data from
// byte 8. The length byte is given separately because one report states less than it holds.
struct DeviceReport {
    std::vector<uint8_t> bytes;

    static DeviceReport make(ReportId id, uint8_t command, uint16_t address, uint8_t length,
                             std::span<const uint8_t> data = {});
    static DeviceReport write(ReportId id, uint16_t address, std::span<const uint8_t> data);
    static DeviceReport readRequest(ReportId id, uint16_t address, uint8_t length);
    // The buffer handed to the read: only the report ID and 0xF2 set.
    static DeviceReport readBuffer(ReportId id);

    std::span<const uint8_t> span() const { return bytes; }
};

} // namespace oblen
