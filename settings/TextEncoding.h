#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace oblen {

// Turns the bytes of a text file into UTF-8: a UTF-8 byte-order mark is dropped and a
// UTF-16LE file with its byte-order mark (as the Windows programs wrote them) is converted.
// Unpaired surrogates become U+FFFD.
std::string decodeTextFile(std::span<const std::byte> bytes);

// Cuts UTF-8 text after at most maxUnits UTF-16 units without splitting a character.
std::string_view truncateUtf16Units(std::string_view text, std::size_t maxUnits);

} // namespace oblen
