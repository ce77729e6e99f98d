#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace oblen {

// Read access to INI values. Section and key names match without regard to case.
class IniReader {
  public:
    virtual ~IniReader() = default;

    // The value, at most kMaxTextUnits UTF-16 units; defaultText when the key is missing.
    virtual std::string ReadText(std::string_view section, std::string_view key,
                                 std::string_view defaultText) const = 0;
    // The value's leading signed decimal number; defaultValue when missing or empty.
    virtual int32_t ReadInt(std::string_view section, std::string_view key,
                            int32_t defaultValue) const = 0;
    // Fills buffer from a hex block with checksum; false and buffer unchanged otherwise.
    virtual bool ReadBlock(std::string_view section, std::string_view key,
                           std::span<uint8_t> buffer) const = 0;

    static constexpr std::size_t kMaxTextUnits = 4095;
};

} // namespace oblen
