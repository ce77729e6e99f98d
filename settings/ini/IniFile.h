#pragma once

#include "settings/ini/IniReader.h"
#include "settings/ini/IniWriter.h"

#include <filesystem>

namespace oblen {

// One INI file, accessed key by key. Nothing is cached: every read parses the file as it is
// now, and every write replaces the file atomically under its lock before returning, so the
// other program sees it at once. For many values at a time use IniDocument::load (reads)
// or IniTransaction (writes).
class IniFile final : public IniReader, public IniWriter {
  public:
    explicit IniFile(std::filesystem::path path) : m_path(std::move(path)) {}

    const std::filesystem::path& path() const { return m_path; }

    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultText) const override;
    int32_t ReadInt(std::string_view section, std::string_view key,
                    int32_t defaultValue) const override;
    bool ReadBlock(std::string_view section, std::string_view key,
                   std::span<uint8_t> buffer) const override;

    bool WriteText(std::string_view section, std::string_view key, std::string_view text) override;
    bool WriteInt(std::string_view section, std::string_view key, int32_t value) override;
    bool WriteBlock(std::string_view section, std::string_view key,
                    std::span<const uint8_t> bytes) override;

  private:
    std::filesystem::path m_path;
};

} // namespace oblen
