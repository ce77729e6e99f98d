#pragma once

#include "device/DeviceLink.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileSet.h"

#include <cstdint>

namespace oblen {

// The mouse's parameter-memory operations. Each is a complete exchange over the link; the
// reads fill the given profile set. Results of the device calls are not examined: a failed
// read decodes as all-zero data.
namespace DeviceProtocol {

enum class ApplyAfter { No, Yes };

enum ApplyMask : uint8_t {
    kApplyProfile = 0x01,
    kApplyDpi = 0x02,
    kApplyLighting = 0x04,
    kApplyPollingRate = 0x08,
    kApplyDpiStages = 0x10,
};

inline constexpr std::chrono::milliseconds kBatchPause{100};

void beginBatch(DeviceLink& link);
void endBatch(DeviceLink& link);
void apply(DeviceLink& link, uint8_t mask);
void zeroAddress3E(DeviceLink& link);
void writeActiveProfile(DeviceLink& link, const ProfileSet& set, ApplyAfter applyAfter);
void readActiveProfile(DeviceLink& link, ProfileSet& set);
void writePollingRates(DeviceLink& link, const ProfileSet& set, ApplyAfter applyAfter);
void readPollingRates(DeviceLink& link, ProfileSet& set);
void writeScrollLines(DeviceLink& link, const ProfileSet& set);
void writeDpiSelection(DeviceLink& link, const ProfileSet& set, ApplyAfter applyAfter);
void writeDpiStage(DeviceLink& link, const ProfileSet& set, int stage);
void readDpi(DeviceLink& link, ProfileSet& set);
void writeLighting(DeviceLink& link, const ProfileSet& set);
void readLighting(DeviceLink& link, ProfileSet& set);
// A macro button whose macro is not in the library is written as no function.
void writeButton(DeviceLink& link, const ProfileSet& set, int profile, int button,
                 const MacroLibrary& library);
void readButton(DeviceLink& link, ProfileSet& set, int profile, int button);

} // namespace DeviceProtocol
} // namespace oblen
