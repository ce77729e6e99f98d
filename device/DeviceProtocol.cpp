#include "device/DeviceProtocol.h"

#include "device/MemoryMap.h"
#include "device/ProtocolCodec.h"
#include "settings/ButtonFunction.h"

#include <algorithm>

namespace oblen::DeviceProtocol {
namespace {

std::span<const uint8_t> dataOf(const DeviceReport& reply, std::size_t length) {
    return std::span(reply.bytes).subspan(kReportDataOffset, length);
}

uint8_t lowByte(int32_t value) {
    return static_cast<uint8_t>(value & 0xFF);
}

void writeShort(DeviceLink& link, uint16_t address, std::initializer_list<uint8_t> data) {
    link.send(DeviceReport::write(ReportId::Short, address, std::span(data.begin(), data.size())));
}

} // namespace

void beginBatch(DeviceLink& link) {
    link.send(DeviceReport::make(ReportId::Short, cmdBatch, 0, 0));
    link.pause(kBatchPause);
}

void endBatch(DeviceLink& link) {
    link.send(DeviceReport::make(ReportId::Short, cmdBatch, 1, 0));
    link.pause(kBatchPause);
}

void apply(DeviceLink& link, uint8_t mask) {
    link.send(
        DeviceReport::make(ReportId::Short, cmdApply, static_cast<uint16_t>(0x02 | mask << 8), 0));
}

void zeroAddress3E(DeviceLink& link) {
    writeShort(link, MemoryMap::kZero3E, {0, 0});
}

void writeActiveProfile(DeviceLink& link, const ProfileSet& set, ApplyAfter applyAfter) {
    // An index outside the five profiles is sent as the first profile.
    const int32_t active = set.GroupID >= 0 && set.GroupID < kProfileCount ? set.GroupID : 0;
    writeShort(link, MemoryMap::kActiveProfile, {lowByte(active), 0});
    if (applyAfter == ApplyAfter::Yes) {
        apply(link, kApplyProfile);
    }
}

void readActiveProfile(DeviceLink& link, ProfileSet& set) {
    const DeviceReport reply = link.read(ReportId::Short, MemoryMap::kActiveProfile, 1);
    set.GroupID = reply.bytes[kReportDataOffset];
}

void writePollingRates(DeviceLink& link, const ProfileSet& set, ApplyAfter applyAfter) {
    const auto rate = [&](int k) { return lowByte(set.profiles[k].PollingRate); };
    writeShort(link, MemoryMap::kPollingRates, {rate(0), 0, rate(1), 0, rate(2), 0});
    writeShort(link, MemoryMap::kPollingRates + 6, {rate(3), 0, rate(4), 0});
    if (applyAfter == ApplyAfter::Yes) {
        apply(link, kApplyPollingRate);
    }
}

void readPollingRates(DeviceLink& link, ProfileSet& set) {
    const DeviceReport first = link.read(ReportId::Short, MemoryMap::kPollingRates, 5);
    const DeviceReport second = link.read(ReportId::Short, MemoryMap::kPollingRates + 6, 3);
    for (int k = 0; k < 3; ++k) {
        set.profiles[k].PollingRate = first.bytes[kReportDataOffset + 2 * k];
    }
    for (int k = 3; k < kProfileCount; ++k) {
        set.profiles[k].PollingRate = second.bytes[kReportDataOffset + 2 * (k - 3)];
    }
}

void writeScrollLines(DeviceLink& link, const ProfileSet& set) {
    std::array<uint8_t, 10> data{};
    for (int k = 0; k < kProfileCount; ++k) {
        data[2 * k] = lowByte(set.profiles[k].WheelScrollLines);
    }
    link.send(DeviceReport::write(ReportId::Medium, MemoryMap::kScrollLines, data));
}

void writeDpiSelection(DeviceLink& link, const ProfileSet& set, ApplyAfter applyAfter) {
    for (int k = 0; k < kProfileCount; ++k) {
        writeShort(link, MemoryMap::dpiSelection(k), {lowByte(set.profiles[k].DPI)});
    }
    if (applyAfter == ApplyAfter::Yes) {
        apply(link, kApplyDpi);
        apply(link, kApplyDpiStages);
    }
}

void writeDpiStage(DeviceLink& link, const ProfileSet& set, int stage) {
    for (int k = 0; k < kProfileCount; ++k) {
        const auto data = encodeDpiStage(set.profiles[k].DPIStageValue[stage]);
        // The stated length is 4 although five bytes follow; the mouse has always been sent
        // these reports so.
        link.send(
            DeviceReport::make(ReportId::Short, cmdWrite, MemoryMap::dpiStage(k, stage), 4, data));
    }
}

void readDpi(DeviceLink& link, ProfileSet& set) {
    for (int k = 0; k < kProfileCount; ++k) {
        const DeviceReport reply = link.read(ReportId::Medium, MemoryMap::dpiSelection(k), 0x20);
        decodeDpiBlock(dataOf(reply, 0x20), set.profiles[k]);
    }
}

void writeLighting(DeviceLink& link, const ProfileSet& set) {
    writeShort(link, MemoryMap::kLightingZero, {0, 0});
    for (int k = 0; k < kProfileCount; ++k) {
        const LightingBytes bytes = encodeLighting(set.profiles[k]);
        link.send(DeviceReport::write(ReportId::Short, MemoryMap::lighting(k), bytes.main));
        writeShort(link, MemoryMap::lightingExtra(k), {bytes.extra});
    }
}

void readLighting(DeviceLink& link, ProfileSet& set) {
    for (int k = 0; k < kProfileCount; ++k) {
        const DeviceReport reply = link.read(ReportId::Short, MemoryMap::lighting(k), 7);
        decodeLighting(dataOf(reply, 7), set.profiles[k]);
    }
}

void writeButton(DeviceLink& link, const ProfileSet& set, int profile, int button,
                 const MacroLibrary& library) {
    const ButtonAssignment& assignment = set.profiles[profile].buttons[button];
    std::optional<MacroSlotInfo> macro;
    if (assignment.ButtonFunc == functionCode(ButtonFunction::Macro)) {
        if (const auto playback = library.playbackFor(assignment.MacroName)) {
            macro = MacroSlotInfo{playback->slot, playback->repeat};
        }
    }
    link.send(DeviceReport::write(ReportId::Short, MemoryMap::button(profile, button),
                                  encodeButton(assignment, macro)));
}

void readButton(DeviceLink& link, ProfileSet& set, int profile, int button) {
    const DeviceReport reply = link.read(ReportId::Short, MemoryMap::button(profile, button), 4);
    decodeButton(std::span(reply.bytes).subspan<kReportDataOffset, 4>(),
                 set.profiles[profile].buttons[button]);
}

} // namespace oblen::DeviceProtocol
