#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace oblen {

// Write access to INI values. A write creates the section and key when missing and
// replaces an existing key's value in place.
class IniWriter {
  public:
    virtual ~IniWriter() = default;

    virtual bool WriteText(std::string_view section, std::string_view key,
                           std::string_view text) = 0;
    virtual bool WriteInt(std::string_view section, std::string_view key, int32_t value) = 0;
    virtual bool WriteBlock(std::string_view section, std::string_view key,
                            std::span<const uint8_t> bytes) = 0;
};

} // namespace oblen
