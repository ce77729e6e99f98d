#pragma once

#include "settings/FileIo.h"
#include "settings/FileLock.h"
#include "settings/ini/IniDocument.h"
#include "settings/ini/IniWriter.h"

#include <filesystem>
#include <optional>
#include <string>

namespace oblen {

// A batch of writes to one INI file: the file's lock is held from construction to
// destruction, the writes go to the file's text in memory, and commit() replaces the file
// once. The file on disk ends up exactly as the same writes made one by one would leave it.
class IniTransaction final : public IniWriter {
  public:
    // FromFile edits the file's current text; Empty replaces the file with only the writes.
    // Export does the same for a file outside the data folder that the suite's programs do
    // not share: no lock is taken, so no lock file is left in the user's folder.
    enum class Start { FromFile, Empty, Export };
    explicit IniTransaction(std::filesystem::path path, Start start = Start::FromFile);

    bool WriteText(std::string_view section, std::string_view key, std::string_view text) override;
    bool WriteInt(std::string_view section, std::string_view key, int32_t value) override;
    bool WriteBlock(std::string_view section, std::string_view key,
                    std::span<const uint8_t> bytes) override;

    // Removes a key; true also when it was not there.
    bool Remove(std::string_view section, std::string_view key);

    const IniDocument& document() const { return m_document; }
    // The file as it was when the transaction began, whatever start says; empty when it was
    // missing or could not be read, and for Export.
    IniDocument previous() const;

    // Replaces the file when anything changed. False when the lock could not be taken, the
    // file is there but could not be read, a write was refused or the file could not be
    // replaced; the file is then unchanged, and failure (when given) says why.
    [[nodiscard]] bool commit(WriteFailure* failure = nullptr);

  private:
    bool record(bool accepted);

    std::filesystem::path m_path;
    Start m_start;
    std::optional<FileLock> m_lock;
    IniDocument m_document;
    std::optional<std::string> m_original;
    unsigned m_mode = 0;
    bool m_dirty = false;
    bool m_failed = false;
};

} // namespace oblen
