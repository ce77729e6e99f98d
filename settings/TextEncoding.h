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

// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// The text with every byte that starts no well-formed UTF-8 sequence (overlong forms,
// surrogates and code points above U+10FFFF included) replaced by U+FFFD.
std::string replaceInvalidUtf8(std::string_view text);

// Cuts UTF-8 text after at most maxUnits UTF-16 units without splitting a character. A
// byte that is no valid UTF-8 counts as one unit.
std::string_view truncateUtf16Units(std::string_view text, std::size_t maxUnits);

// A value cut to maxUnits as the files' readers cut it: blanks the cut leaves at the end go
// too, since a file could not give them back.
std::string_view cutText(std::string_view text, std::size_t maxUnits);

} // namespace oblen
