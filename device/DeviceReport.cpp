#include "device/DeviceReport.h"

#include <algorithm>

namespace oblen {

DeviceReport DeviceReport::make(ReportId id, uint8_t command, uint16_t address, uint8_t length,
                                std::span<const uint8_t> data) {
    DeviceReport report;
    report.bytes.assign(reportLength(id), 0);
    report.bytes[0] = static_cast<uint8_t>(id);
    report.bytes[1] = command;
    report.bytes[2] = static_cast<uint8_t>(address & 0xFF);
    report.bytes[3] = static_cast<uint8_t>(address >> 8);
    report.bytes[4] = length;
    const std::size_t room = report.bytes.size() - kReportDataOffset;
    std::copy_n(data.begin(), std::min(room, data.size()),
                report.bytes.begin() + kReportDataOffset);
    return report;
}

DeviceReport DeviceReport::write(ReportId id, uint16_t address, std::span<const uint8_t> data) {
    return make(id, cmdWrite, address, static_cast<uint8_t>(data.size()), data);
}

DeviceReport DeviceReport::readRequest(ReportId id, uint16_t address, uint8_t length) {
    return make(id, cmdRead, address, length);
}

DeviceReport DeviceReport::readBuffer(ReportId id) {
    DeviceReport report;
    report.bytes.assign(reportLength(id), 0);
    report.bytes[0] = static_cast<uint8_t>(id);
    report.bytes[1] = cmdRead;
    return report;
}

} // namespace oblen
