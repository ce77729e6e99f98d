#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oblen {

// Report bytes as two-digit uppercase hex separated by single spaces, trailing zero bytes
// dropped (byte 0 always kept): "02 F3 2C 00 02 00 00 00 01".
std::string formatReportBytes(std::span<const uint8_t> bytes);
// A line of the emulated mouse's wire log: "set 16 02 F3 ..." or "get 64 03 F2".
std::string wireLogLine(std::string_view kind, std::span<const uint8_t> bytes);

// Hex bytes separated by blanks ("08 02 03"), or one run of digits ("080203"); nothing when
// anything else is in the text.
std::optional<std::vector<uint8_t>> parseHexBytes(std::string_view text);
// Compact hex without separators, for the emulator's socket protocol.
std::string toHex(std::span<const uint8_t> bytes);

} // namespace oblen
