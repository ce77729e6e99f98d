#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace oblen {

// The value forms of the INI files, as pure functions.

// The leading signed decimal number of a value ("12abc" -> 12, "x" -> 0); larger numbers
// wrap modulo 2^32 as the 32-bit fields they are stored in would.
int32_t parseLeadingInt(std::string_view value);

std::string formatInt(int32_t value);

// Uppercase hex, two digits per byte, then two digits of the byte sum modulo 256.
std::string encodeBlock(std::span<const uint8_t> bytes);

// Decodes into out only when value has exactly 2 * out.size() + 2 hex digits and the
// checksum matches; otherwise out is left unchanged and false is returned.
bool decodeBlock(std::string_view value, std::span<uint8_t> out);

// A value the line-based file format can hold: no line break and no NUL.
bool isStorableValue(std::string_view value);

} // namespace oblen
