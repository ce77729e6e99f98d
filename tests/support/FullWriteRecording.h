#pragma once

#include "device/DeviceRequest.h"

#include <filesystem>
#include <string>

namespace oblen::test {

// What a full write of the profile files in a data folder hands to the mouse, recorded in this
// process on a copy of the files, as the emulated mouse's wire log writes it.
struct FullWriteRecording {
    std::string wireLog;
    RequestOutcome outcome = RequestOutcome::Done;
};

FullWriteRecording recordFullWrite(const std::filesystem::path& dataFolder);

} // namespace oblen::test
