#include "device/MacroTransfer.h"

#include "device/MemoryMap.h"
#include "device/ProtocolCodec.h"
#include "settings/Log.h"

#include <algorithm>

namespace oblen::MacroTransfer {
namespace {

bool validSlot(int slot) {
    return slot >= 0 && slot < MemoryMap::kMacroSlotCount;
}

Result sendSlot(DeviceLink& link, int slot, std::span<const uint8_t> events) {
    std::array<uint8_t, MemoryMap::kMacroSlotSize> data{};
    std::copy(events.begin(), events.end(), data.begin());
    link.send(DeviceReport::make(ReportId::Long, cmdWrite, MemoryMap::macroSlot(slot),
                                 MemoryMap::kMacroSlotSize, data));
    return link.failed() ? Result::LinkFailed : Result::Sent;
}

} // namespace

Result writeMacroSlot(DeviceLink& link, const MacroLibrary& library, int slot) {
    if (!validSlot(slot)) {
        logWarning(LogLayer::Device,
                   "macro upload refused: slot " + std::to_string(slot) + " is not 0-19");
        return Result::SlotOutOfRange;
    }
    const auto upload = library.uploadData(slot);
    if (upload.count < 0 || upload.count > kMacroMaxSteps) {
        logWarning(LogLayer::Device, "macro upload refused: slot " + std::to_string(slot) +
                                         " has Count " + std::to_string(upload.count));
        return Result::CountOutOfRange;
    }
    return sendSlot(link, slot,
                    std::span(upload.events).first(static_cast<std::size_t>(upload.count) * 3));
}

Result clearMacroSlot(DeviceLink& link, int slot) {
    if (!validSlot(slot)) {
        logWarning(LogLayer::Device,
                   "macro clear refused: slot " + std::to_string(slot) + " is not 0-19");
        return Result::SlotOutOfRange;
    }
    return sendSlot(link, slot, {});
}

Result readMacroSlot(DeviceLink& link, MacroLibrary& library, int slot) {
    if (!validSlot(slot)) {
        return Result::SlotOutOfRange;
    }
    std::array<uint8_t, MemoryMap::kMacroSlotSize> bytes{};
    for (int part = 0; part < 4; ++part) {
        const uint16_t address = static_cast<uint16_t>(MemoryMap::macroSlot(slot) + 50 * part);
        const DeviceReport reply = link.read(ReportId::Medium, address, 50);
        std::copy_n(reply.bytes.begin() + kReportDataOffset, 50, bytes.begin() + 50 * part);
    }
    if (link.failed()) {
        return Result::LinkFailed;
    }
    MacroBlock block{};
    std::copy_n(bytes.begin(), block.size(), block.begin());
    library.storeReadBack(slot, block, countSlotEvents(block));
    return Result::Sent;
}

} // namespace oblen::MacroTransfer
