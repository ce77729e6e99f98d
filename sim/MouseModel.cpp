#include "sim/MouseModel.h"

#include "device/DeviceProtocol.h"
#include "device/DeviceReport.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileSet.h"
#include "sim/ModelDeviceAccess.h"

#include <algorithm>

namespace oblen {
namespace {

MouseModel::Memory buildFactoryMemory() {
    MouseModel model;
    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    // Laid out with the same encoders the agent uses.
    ModelDeviceAccess access(model);
    DeviceLink link(
        access, [] { return uint16_t{0}; }, [](std::chrono::milliseconds) {});
    using namespace DeviceProtocol;
    writeActiveProfile(link, set, ApplyAfter::No);
    writePollingRates(link, set, ApplyAfter::No);
    writeScrollLines(link, set);
    writeDpiSelection(link, set, ApplyAfter::No);
    for (int s = 0; s < 5; ++s) {
        writeDpiStage(link, set, s);
    }
    writeLighting(link, set);
    // No button of the factory profiles holds a macro, so no library is consulted.
    const MacroLibrary noLibrary("/nonexistent");
    for (int k = 0; k < kProfileCount; ++k) {
        for (int b = 0; b < kButtonCount; ++b) {
            writeButton(link, set, k, b, noLibrary);
        }
    }
    return model.memory();
}

uint16_t addressOf(std::span<const uint8_t> report) {
    return static_cast<uint16_t>(report[2] | report[3] << 8);
}

} // namespace

MouseModel::MouseModel() = default;

const MouseModel::Memory& MouseModel::factoryMemory() {
    static const Memory memory = buildFactoryMemory();
    return memory;
}

std::span<uint8_t> MouseModel::memory(uint16_t address, std::size_t length) {
    const std::size_t start = std::min<std::size_t>(address, m_memory.size());
    return std::span(m_memory).subspan(start, std::min(length, m_memory.size() - start));
}

void MouseModel::handleWrite(std::span<const uint8_t> report) {
    if (report.size() < kReportDataOffset) {
        return;
    }
    switch (report[1]) {
    case cmdWrite: {
        const std::size_t available = report.size() - kReportDataOffset;
        const std::size_t length = std::min<std::size_t>(report[4], available);
        const auto target = memory(addressOf(report), length);
        std::copy_n(report.begin() + kReportDataOffset, target.size(), target.begin());
        ++m_changes;
        break;
    }
    case cmdRead:
        m_pendingReads[report[0]] = {addressOf(report), report[4]};
        break;
    case cmdApply:
        m_appliedMask |= report[3];
        break;
    case cmdBatch:
        m_inBatch = report[2] == 0;
        break;
    default:
        break;
    }
}

void MouseModel::handleRead(std::span<uint8_t> buffer) {
    if (buffer.size() < kReportDataOffset) {
        return;
    }
    const auto pending = m_pendingReads.find(buffer[0]);
    if (pending == m_pendingReads.end()) {
        return;
    }
    const PendingRead request = pending->second;
    m_pendingReads.erase(pending);
    std::fill(buffer.begin() + 1, buffer.end(), 0);
    buffer[1] = cmdRead;
    buffer[2] = static_cast<uint8_t>(request.address & 0xFF);
    buffer[3] = static_cast<uint8_t>(request.address >> 8);
    buffer[4] = request.length;
    const auto data = memory(
        request.address, std::min<std::size_t>(request.length, buffer.size() - kReportDataOffset));
    std::copy(data.begin(), data.end(), buffer.begin() + kReportDataOffset);
}

int MouseModel::activeProfile() const {
    return std::min<int>(m_memory[MemoryMap::kActiveProfile], 4);
}

std::vector<uint8_t> MouseModel::pressProfile(int profile) {
    m_memory[MemoryMap::kActiveProfile] = static_cast<uint8_t>(profile);
    ++m_changes;
    return {0x08, 0x01, static_cast<uint8_t>(profile)};
}

std::vector<uint8_t> MouseModel::pressDpi(int stage) {
    m_memory[MemoryMap::dpiSelection(activeProfile())] = static_cast<uint8_t>(stage);
    ++m_changes;
    return {0x08, 0x02, static_cast<uint8_t>(stage)};
}

std::vector<uint8_t> MouseModel::pressRate(int rate) {
    m_memory[MemoryMap::kPollingRates + 2 * activeProfile()] = static_cast<uint8_t>(rate);
    ++m_changes;
    return {0x08, 0x06, static_cast<uint8_t>(rate)};
}

std::vector<uint8_t> MouseModel::pressLighting(int mode) {
    // Effect and variant of each mode, as the lighting bytes hold them.
    constexpr std::array<std::pair<uint8_t, uint8_t>, 8> kForms{
        {{1, 4}, {1, 8}, {1, 2}, {2, 0}, {6, 0}, {7, 0}, {1, 16}, {0, 0}}};
    const auto [effect, variant] = kForms[static_cast<std::size_t>(std::clamp(mode, 0, 7))];
    const uint16_t lighting = MemoryMap::lighting(activeProfile());
    m_memory[lighting + 3] = effect;
    m_memory[lighting + 5] = variant;
    ++m_changes;
    return {0x08, 0x09, 0x00, effect, 0x00, variant};
}

std::vector<uint8_t> MouseModel::pressHost(int function) {
    return {0x05, 0xFF, static_cast<uint8_t>(function)};
}

} // namespace oblen
