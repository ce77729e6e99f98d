#pragma once

#include "device/MemoryMap.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace oblen {

// A software model of the mouse: its parameter memory and how it answers the configuration
// reports. Plain C++; the emulator program and the hidraw tests both drive it.
class MouseModel {
  public:
    using Memory = std::array<uint8_t, MemoryMap::kSize>;

    MouseModel();

    // Memory that decodes to the factory profiles, as a new mouse has it.
    static const Memory& factoryMemory();
    void resetToFactory() { m_memory = factoryMemory(); }

    const Memory& memory() const { return m_memory; }
    std::span<uint8_t> memory(uint16_t address, std::size_t length);
    void setMemory(const Memory& memory) { m_memory = memory; }

    // A report the host writes (byte 0 the report ID). Writes store data, read requests are
    // remembered per report ID for the next read, apply and batch are noted.
    void handleWrite(std::span<const uint8_t> report);
    // Fills a read buffer with the reply to the pending request of its report ID: the request
    // echoed in bytes 0-7, the data from byte 8. Without a pending request it stays as it is.
    void handleRead(std::span<uint8_t> buffer);

    // What the buttons on the mouse do: change the memory and give the input report the
    // mouse sends about it.
    std::vector<uint8_t> pressProfile(int profile);
    std::vector<uint8_t> pressDpi(int stage);
    std::vector<uint8_t> pressRate(int rate);
    std::vector<uint8_t> pressLighting(int mode);
    std::vector<uint8_t> pressHost(int function);

    int activeProfile() const;
    bool inBatch() const { return m_inBatch; }
    uint8_t appliedMask() const { return m_appliedMask; }
    // Counts the changes to memory, so that a holder can tell when to save it.
    uint64_t changes() const { return m_changes; }

  private:
    struct PendingRead {
        uint16_t address;
        uint8_t length;
    };

    Memory m_memory{};
    std::map<uint8_t, PendingRead> m_pendingReads;
    bool m_inBatch = false;
    uint8_t m_appliedMask = 0;
    uint64_t m_changes = 0;
};

} // namespace oblen
