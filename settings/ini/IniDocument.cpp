#include "settings/ini/IniDocument.h"

#include "settings/FileIo.h"
#include "settings/TextEncoding.h"
#include "settings/ini/IniValue.h"

namespace oblen {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::pair<std::size_t, std::size_t> trimmed(std::string_view text, std::size_t begin,
                                            std::size_t end) {
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return {begin, end - begin};
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

uint64_t caseFoldedHash(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash = (hash ^ static_cast<uint8_t>(lowerAscii(c))) * 1099511628211ull;
    }
    return hash;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool isEmptyLine(std::string_view text) {
    for (const char c : text) {
        if (!isBlank(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

IniDocument IniDocument::parse(std::span<const std::byte> bytes) {
    IniDocument doc;
    doc.m_text = decodeTextFile(bytes);
    doc.splitLines();
    return doc;
}

IniDocument IniDocument::load(const std::filesystem::path& path) {
    const auto bytes = readFileBytes(path);
    return bytes ? parse(std::as_bytes(std::span(*bytes))) : IniDocument{};
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    doc.m_text = text;
    doc.splitLines();
    return doc;
}

void IniDocument::splitLines() {
    const std::string_view text = m_text;
    m_lines.reserve(text.size() / 16 + 1); // a guess that avoids most regrowth
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Every carriage return before the line end goes, so that no line ends in one and
        // a rewritten file reads back the same.
        while (end > pos && text[end - 1] == '\r') {
            --end;
        }
        Line line = parseLine(text.substr(pos, end - pos));
        line.begin = static_cast<uint32_t>(pos);
        m_lines.push_back(line);
        pos = next;
    }
    rebuildIndex();
}

IniDocument::Line IniDocument::parseLine(std::string_view view) {
    Line line;
    line.length = static_cast<uint32_t>(view.size());
    const auto [begin, length] = trimmed(view, 0, view.size());
    if (length > 0 && view[begin] == '[') {
        std::size_t close = view.find(']', begin + 1);
        if (close == std::string_view::npos) {
            close = begin + length;
        }
        const auto [nameBegin, nameLength] = trimmed(view, begin + 1, close);
        line.kind = LineKind::Section;
        line.nameBegin = static_cast<uint32_t>(nameBegin);
        line.nameLength = static_cast<uint32_t>(nameLength);
        line.nameHash = caseFoldedHash(view.substr(nameBegin, nameLength));
        return line;
    }
    const std::size_t equals = view.find('=');
    if (equals == std::string_view::npos) {
        return line;
    }
    const auto [keyBegin, keyLength] = trimmed(view, 0, equals);
    const auto [valueBegin, valueLength] = trimmed(view, equals + 1, view.size());
    line.kind = LineKind::Entry;
    line.nameBegin = static_cast<uint32_t>(keyBegin);
    line.nameLength = static_cast<uint32_t>(keyLength);
    line.valueBegin = static_cast<uint32_t>(valueBegin);
    line.valueLength = static_cast<uint32_t>(valueLength);
    line.nameHash = caseFoldedHash(view.substr(keyBegin, keyLength));
    return line;
}

IniDocument::Line IniDocument::ownedLine(std::string text) {
    Line line = parseLine(text);
    line.owned = static_cast<int32_t>(m_owned.size());
    m_owned.push_back(std::move(text));
    return line;
}

std::string_view IniDocument::textOf(const Line& line) const {
    if (line.owned >= 0) {
        return m_owned[static_cast<std::size_t>(line.owned)];
    }
    return std::string_view(m_text).substr(line.begin, line.length);
}

std::string_view IniDocument::nameOf(const Line& line) const {
    return textOf(line).substr(line.nameBegin, line.nameLength);
}

std::string_view IniDocument::valueOf(const Line& line) const {
    return textOf(line).substr(line.valueBegin, line.valueLength);
}

void IniDocument::rebuildIndex() {
    m_sections.clear();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == LineKind::Section) {
            if (!m_sections.empty()) {
                m_sections.back().end = i;
            }
            m_sections.push_back({i, m_lines.size()});
        }
    }
}

std::string IniDocument::serialize() const {
    std::size_t size = 0;
    for (const auto& line : m_lines) {
        size += textOf(line).size() + 1;
    }
    std::string out;
    out.reserve(size);
    for (const auto& line : m_lines) {
        out += textOf(line);
        out += '\n';
    }
    return out;
}

const IniDocument::SectionRange* IniDocument::findSection(std::string_view section) const {
    const uint64_t hash = caseFoldedHash(section);
    for (const auto& range : m_sections) {
        const Line& header = m_lines[range.header];
        if (header.nameHash == hash && equalsIgnoreCase(nameOf(header), section)) {
            return &range;
        }
    }
    return nullptr;
}

std::optional<std::size_t> IniDocument::findEntry(const SectionRange& range,
                                                  std::string_view key) const {
    const uint64_t hash = caseFoldedHash(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const Line& line = m_lines[i];
        if (line.nameHash == hash && line.kind == LineKind::Entry &&
            equalsIgnoreCase(nameOf(line), key)) {
            return i;
        }
    }
    return std::nullopt;
}

bool IniDocument::hasSection(std::string_view section) const {
    return findSection(section) != nullptr;
}

std::vector<std::pair<std::string_view, std::string_view>>
IniDocument::entries(std::string_view section) const {
    std::vector<std::pair<std::string_view, std::string_view>> result;
    if (const SectionRange* range = findSection(section)) {
        for (std::size_t i = range->header + 1; i < range->end; ++i) {
            if (m_lines[i].kind == LineKind::Entry) {
                result.emplace_back(nameOf(m_lines[i]), valueOf(m_lines[i]));
            }
        }
    }
    return result;
}

bool IniDocument::removeValue(std::string_view section, std::string_view key) {
    const SectionRange* range = findSection(section);
    const auto entry = range != nullptr ? findEntry(*range, key) : std::nullopt;
    if (!entry) {
        return false;
    }
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*entry));
    rebuildIndex();
    return true;
}

std::optional<std::string_view> IniDocument::value(std::string_view section,
                                                   std::string_view key) const {
    const SectionRange* range = findSection(section);
    if (range == nullptr) {
        return std::nullopt;
    }
    const auto entry = findEntry(*range, key);
    if (!entry) {
        return std::nullopt;
    }
    return valueOf(m_lines[*entry]);
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    // A name that the parser would split differently cannot be written back faithfully.
    const bool namesStorable = isStorableValue(section) && isStorableValue(key) &&
                               section.find(']') == std::string_view::npos &&
                               key.find('=') == std::string_view::npos && !key.empty() &&
                               key.front() != '[';
    if (!namesStorable || !isStorableValue(value)) {
        return false;
    }
    const SectionRange* range = findSection(section);
    if (range == nullptr) {
        m_lines.push_back(ownedLine(std::string("[").append(section).append("]")));
        m_lines.push_back(ownedLine(std::string(key) + "=" + std::string(value)));
        rebuildIndex();
        return true;
    }
    if (const auto entry = findEntry(*range, key)) {
        Line& line = m_lines[*entry];
        if (valueOf(line) != value) {
            // Keep the key as the file spells it; only the value changes.
            line = ownedLine(std::string(nameOf(line)) + "=" + std::string(value));
        }
        return true;
    }
    std::size_t insertAt = range->end;
    while (insertAt > range->header + 1 && isEmptyLine(textOf(m_lines[insertAt - 1]))) {
        --insertAt;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   ownedLine(std::string(key) + "=" + std::string(value)));
    rebuildIndex();
    return true;
}

std::string IniDocument::ReadText(std::string_view section, std::string_view key,
                                  std::string_view defaultText) const {
    const auto found = value(section, key);
    return std::string(cutText(found.value_or(defaultText), kMaxTextUnits));
}

int32_t IniDocument::ReadInt(std::string_view section, std::string_view key,
                             int32_t defaultValue) const {
    const auto found = value(section, key);
    if (!found || found->empty()) {
        return defaultValue;
    }
    return parseLeadingInt(*found);
}

bool IniDocument::ReadBlock(std::string_view section, std::string_view key,
                            std::span<uint8_t> buffer) const {
    const auto found = value(section, key);
    return found && decodeBlock(*found, buffer);
}

bool IniDocument::WriteText(std::string_view section, std::string_view key, std::string_view text) {
    return setValue(section, key, text);
}

bool IniDocument::WriteInt(std::string_view section, std::string_view key, int32_t value) {
    return setValue(section, key, formatInt(value));
}

bool IniDocument::WriteBlock(std::string_view section, std::string_view key,
                             std::span<const uint8_t> bytes) {
    return setValue(section, key, encodeBlock(bytes));
}

} // namespace oblen
