#pragma once

#include "device/DeviceAccess.h"
#include "settings/ButtonAssignment.h"
#include "settings/MacroDefinition.h"
#include "settings/ProfileRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace oblen {

// The pure encodings between the settings and the mouse's bytes.

// The register byte the mouse stores for DPI index i (1-61) is dpiRegisterTable[i - 1].
extern const std::array<uint8_t, 61> dpiRegisterTable;

struct ButtonCodeRow {
    uint8_t function;
    uint8_t t, a, b, c;
};
extern const std::array<ButtonCodeRow, 50> buttonCodeTable;

// An index 1-61 is (register, 0), 62-92 is (register of index - 31, 1). Indices outside
// 1-92 are sent as the nearest end of the table.
std::array<uint8_t, 2> encodeDpiIndex(int32_t index);
// The index for a register and range byte; nothing for a register in no table entry.
std::optional<int32_t> decodeDpiIndex(uint8_t reg, uint8_t range);

// Stage s of a profile: flag, X register and range, Y register and range.
std::array<uint8_t, 5> encodeDpiStage(const DpiStage& stage);
// The 32 bytes read from profileBase + 2: the current stage and five stages' flag and X.
void decodeDpiBlock(std::span<const uint8_t> bytes, ProfileRecord& record);

// Colour (3 bytes), effect, level, variant and the extra byte of a profile's lighting.
struct LightingBytes {
    std::array<uint8_t, 6> main{};
    uint8_t extra = 0;
};
LightingBytes encodeLighting(const ProfileRecord& record);
int decodeLightingMode(uint8_t effect, uint8_t variant);
// The 7 bytes read from 0x0449 + 8k.
void decodeLighting(std::span<const uint8_t> bytes, ProfileRecord& record);

// The four bytes of a button. A macro button without macro (its macro is in no slot of the
// library) is no function, so that the mouse plays nothing rather than whatever macro the
// slot it pointed at holds now.
struct MacroSlotInfo {
    int slot = 0;
    MacroRepeat repeat;
};
std::array<uint8_t, 4> encodeButton(const ButtonAssignment& button,
                                    const std::optional<MacroSlotInfo>& macro);
// A macro button read back as no function stays the macro button it is, as that is how it is
// written while its macro is gone.
void decodeButton(std::span<const uint8_t, 4> bytes, ButtonAssignment& button);

// What an input report from the mouse means.
struct InputEvent {
    enum class Kind { Ignored, DpiStage, Profile, PollingRate, LightingMode, HostFunction };
    Kind kind = Kind::Ignored;
    int value = 0;

    bool operator==(const InputEvent&) const = default;
};
InputEvent decodeInputReport(std::span<const uint8_t> report);

// The identifier of the newest configuration collection in the list; 0 when there is none.
uint16_t findDeviceId(std::span<const DeviceState> devices);

// The number of events a macro slot holds: those before the first terminator (0,0,0),
// (FF,FF,FF) or (FF,FF,0), at most 63.
int countSlotEvents(std::span<const uint8_t> slot);

} // namespace oblen
