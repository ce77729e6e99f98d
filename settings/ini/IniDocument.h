#pragma once

#include "settings/ini/IniReader.h"
#include "settings/ini/IniWriter.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oblen {

// An INI file's text in memory. Lines that are neither a section header nor a key are
// kept as they are, so a rewrite changes only the lines whose values were written.
class IniDocument final : public IniReader, public IniWriter {
  public:
    IniDocument() = default;
    // Accepts UTF-8 (with or without a byte-order mark) and UTF-16LE with a byte-order mark,
    // with \n or \r\n line ends.
    static IniDocument parse(std::span<const std::byte> bytes);
    static IniDocument parse(std::string_view utf8Text);
    // The file as it is now; an empty document when it is missing or unreadable.
    static IniDocument load(const std::filesystem::path& path);

    // UTF-8 with \n after every line.
    std::string serialize() const;

    bool hasSection(std::string_view section) const;
    // The keys of a section with their values, in the file's order.
    std::vector<std::pair<std::string_view, std::string_view>>
    entries(std::string_view section) const;
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
    // Returns false, changing nothing, when the value cannot be stored in a line.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key's line; false when there was none.
    bool removeValue(std::string_view section, std::string_view key);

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
    enum class LineKind : uint8_t { Other, Section, Entry };
    // A line is a slice of the parsed text or, once written, a string of its own. The name
    // (section or key) and the value are offsets into the line, white space trimmed.
    struct Line {
        uint32_t begin = 0;
        uint32_t length = 0;
        int32_t owned = -1;
        LineKind kind = LineKind::Other;
        uint32_t nameBegin = 0;
        uint32_t nameLength = 0;
        uint32_t valueBegin = 0;
        uint32_t valueLength = 0;
        // Of the name without regard to case, so that a lookup compares names only on a match.
        uint64_t nameHash = 0;
    };
    struct SectionRange {
        std::size_t header;
        std::size_t end; // one past the section's last line
    };

    static Line parseLine(std::string_view text);
    void splitLines();
    std::string_view textOf(const Line& line) const;
    std::string_view nameOf(const Line& line) const;
    std::string_view valueOf(const Line& line) const;
    Line ownedLine(std::string text);
    void rebuildIndex();
    const SectionRange* findSection(std::string_view section) const;
    std::optional<std::size_t> findEntry(const SectionRange& range, std::string_view key) const;

    std::string m_text;
    std::vector<std::string> m_owned;
    std::vector<Line> m_lines;
    std::vector<SectionRange> m_sections;
};

} // namespace oblen
