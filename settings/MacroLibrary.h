#pragma once

#include "settings/FileIo.h"
#include "settings/MacroDefinition.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oblen {

// The macro library in DataFolder/MacroDB: the index "MacroSet.QLDB", whose section
// "MACRO_LIST" names the macro in each slot, and one "<name>.QLMACRO" file per macro.
// A name is used to build a file path only after checkMacroName accepted it.
class MacroLibrary {
  public:
    static constexpr int kSlots = 15;       // the library's slots, as the editor lists them
    static constexpr int kDeviceSlots = 20; // the mouse's slots; read-back may name 15-19 too

    enum class Result {
        Done,
        LibraryFull,
        InvalidName,
        Exists,
        NotFound,
        NotAMacro,
        Unreadable,
        WriteFailed
    };
    // The index's slots 0-14 as they are written, empty for a free slot.
    using Slots = std::vector<std::string>;

    explicit MacroLibrary(const std::filesystem::path& dataFolder);

    const std::filesystem::path& folder() const { return m_folder; }
    const std::filesystem::path& indexPath() const { return m_index; }

    // Index operations over slots 0-14. Names compare exactly. Every change of the index is
    // one transaction under its lock, so that the agent and the editor, in any order, never
    // lose each other's entries.
    int findSlot(std::string_view name) const; // -1 when absent
    std::optional<int> add(std::string_view name);
    int count() const;
    std::vector<std::string> names() const;
    bool rewrite(const std::vector<std::string>& names);
    // Key "<slot>" of "MACRO_LIST", for any slot 0-19; empty when missing.
    std::string nameInSlot(int slot) const;

    // The macro's file; nothing for a name that is no plain file name.
    std::optional<std::filesystem::path> macroPath(std::string_view name) const;

    // The editor's operations.
    Result create(std::string_view name);
    struct Removal {
        Result result = Result::Done;
        Slots before; // the index's slots before and after the removal
        Slots after;
    };
    // Deletes the macro's file and every entry of its name; later macros move down to fill
    // the slots, as the editor lists them.
    Removal remove(std::string_view name);
    Result writeMacro(const MacroDefinition& macro);
    struct Import {
        Result result = Result::Done;
        std::string name;
        int slot = -1;
        bool replaced = false; // the name was in the library already and keeps its slot
        std::optional<ReadFailure> readFailure; // why the file was Unreadable
    };
    // Copies a macro file from anywhere into the library under its file title and adds the
    // title to the index; a macro of that name is replaced in place, keeping its slot.
    Import importFile(const std::filesystem::path& file);
    // WriteFailed: file could not be written, and failure (when given) says why.
    Result exportMacro(std::string_view name, const std::filesystem::path& file,
                       WriteFailure* failure = nullptr) const;

    // The agent's reads.
    struct Upload {
        int32_t count = 0;
        MacroBlock events{};
    };
    // The macro of a slot as it is sent to the mouse; an empty or unusable name gives no steps.
    Upload uploadData(int slot) const;
    struct Playback {
        int slot = -1;
        MacroRepeat repeat;
    };
    // Slot and repeat settings of a button's macro; nothing when the name is not in the index.
    std::optional<Playback> playbackFor(std::string_view name) const;
    // Stores a slot read back from the mouse (count events in block), naming a nameless slot
    // "NewMacro <slot>"; the file's other settings stay. Returns false when nothing could be
    // stored.
    bool storeReadBack(int slot, const MacroBlock& block, int count);

  private:
    std::filesystem::path m_folder;
    std::filesystem::path m_index;
};

std::string_view describe(MacroLibrary::Result result);

} // namespace oblen
