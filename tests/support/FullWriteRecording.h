#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace oblen::test {

// What a full write of the profile files in a data folder hands to the mouse, recorded in this
// process on a copy of the files, as the emulated mouse's wire log writes it.
struct FullWriteRecording {
    std::string wireLog;
    int64_t answer = 0; // the connection's answer to the write request
};

FullWriteRecording recordFullWrite(const std::filesystem::path& dataFolder);

} // namespace oblen::test
