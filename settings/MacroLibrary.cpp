#include "MacroLibrary.h"

#include "FileIo.h"
#include "IniDocument.h"
#include "IniFile.h"
#include "IniTransaction.h"
#include "MacroFile.h"
#include "MacroName.h"

#include <system_error>

namespace oblen {
namespace {

constexpr std::string_view kListSection = "MACRO_LIST";
constexpr std::string_view kSettingSection = "Setting";

std::string slotKey(int slot) { return std::to_string(slot); }

std::vector<std::string> slotValues(const IniReader& index) {
    std::vector<std::string> values;
    for (int slot = 0; slot < MacroLibrary::kSlots; ++slot) {
        values.push_back(index.ReadText(kListSection, slotKey(slot), ""));
    }
    return values;
}

} // namespace

MacroLibrary::MacroLibrary(const std::filesystem::path& dataFolder)
    : m_folder(dataFolder / "MacroDB"), m_index(m_folder / "MacroSet.QLDB") {}

int MacroLibrary::findSlot(std::string_view name) const {
    const auto values = slotValues(IniDocument::load(m_index));
    for (int slot = 0; slot < kSlots; ++slot) {
        if (values[slot] == name) {
            return slot;
        }
    }
    return -1;
}

std::optional<int> MacroLibrary::add(std::string_view name) {
    IniTransaction index(m_index);
    const auto values = slotValues(index.document());
    for (int slot = 0; slot < kSlots; ++slot) {
        if (values[slot].empty()) {
            if (index.WriteText(kListSection, slotKey(slot), name) && index.commit()) {
                return slot;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

int MacroLibrary::count() const { return static_cast<int>(names().size()); }

std::vector<std::string> MacroLibrary::names() const {
    std::vector<std::string> list;
    for (auto& value : slotValues(IniDocument::load(m_index))) {
        if (!value.empty()) {
            list.push_back(std::move(value));
        }
    }
    return list;
}

bool MacroLibrary::rewrite(const std::vector<std::string>& names) {
    IniTransaction index(m_index);
    for (int slot = 0; slot < kSlots; ++slot) {
        index.WriteText(kListSection, slotKey(slot), "");
    }
    for (std::size_t i = 0; i < names.size() && i < kSlots; ++i) {
        index.WriteText(kListSection, slotKey(static_cast<int>(i)), names[i]);
    }
    return index.commit();
}

std::string MacroLibrary::nameInSlot(int slot) const {
    return IniFile(m_index).ReadText(kListSection, slotKey(slot), "");
}

std::optional<std::filesystem::path> MacroLibrary::macroPath(std::string_view name) const {
    if (checkMacroName(name) != MacroNameProblem::None) {
        return std::nullopt;
    }
    return m_folder / (std::string(name) + ".QLMACRO");
}

MacroLibrary::Result MacroLibrary::create(std::string_view name) {
    if (count() >= kSlots) {
        return Result::LibraryFull;
    }
    const auto path = macroPath(name);
    if (!path) {
        return Result::InvalidName;
    }
    std::error_code error;
    if (std::filesystem::exists(*path, error)) {
        return Result::Exists;
    }
    MacroDefinition macro;
    macro.name = name;
    if (!MacroFile::write(macro, *path) || !add(name)) {
        return Result::WriteFailed;
    }
    return Result::Done;
}

MacroLibrary::Result MacroLibrary::remove(std::size_t listPosition) {
    auto list = names();
    if (listPosition >= list.size()) {
        return Result::NotFound;
    }
    if (const auto path = macroPath(list[listPosition])) {
        std::error_code error;
        std::filesystem::remove(*path, error);
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(listPosition));
    return rewrite(list) ? Result::Done : Result::WriteFailed;
}

MacroLibrary::Result MacroLibrary::writeMacro(const MacroDefinition& macro) {
    const auto path = macroPath(macro.name);
    if (!path) {
        return Result::InvalidName;
    }
    return MacroFile::write(macro, *path) ? Result::Done : Result::WriteFailed;
}

MacroLibrary::Result MacroLibrary::importFile(const std::filesystem::path& file,
                                              std::string* importedName) {
    const std::string title = file.stem().string();
    const auto target = macroPath(title);
    if (!target) {
        return Result::InvalidName;
    }
    if (count() >= kSlots) {
        return Result::LibraryFull;
    }
    const auto bytes = readFileBytes(file);
    if (!bytes) {
        return Result::Unreadable;
    }
    if (!IniDocument::parse(std::as_bytes(std::span(*bytes))).hasSection(kSettingSection)) {
        return Result::NotAMacro;
    }
    {
        FileLock lock(*target);
        if (!lock.locked() || !replaceFileAtomically(*target, *bytes)) {
            return Result::WriteFailed;
        }
    }
    if (!add(title)) {
        return Result::WriteFailed;
    }
    if (importedName != nullptr) {
        *importedName = title;
    }
    return Result::Done;
}

MacroLibrary::Result MacroLibrary::exportMacro(std::string_view name,
                                               const std::filesystem::path& file) const {
    const auto path = macroPath(name);
    if (!path) {
        return Result::InvalidName;
    }
    std::error_code error;
    if (!std::filesystem::exists(*path, error)) {
        return Result::NotFound;
    }
    MacroDefinition macro;
    macro.name = name;
    MacroFile::read(macro, *path);
    return MacroFile::write(macro, file, IniTransaction::Start::Empty) ? Result::Done
                                                                      : Result::WriteFailed;
}

MacroLibrary::Upload MacroLibrary::uploadData(int slot) const {
    Upload upload;
    const auto path = macroPath(nameInSlot(slot));
    if (!path) {
        return upload;
    }
    const IniDocument file = IniDocument::load(*path);
    upload.count = file.ReadInt(kSettingSection, "Count", 0);
    file.ReadBlock(kSettingSection, "MacroSetting_0", upload.events);
    return upload;
}

std::optional<MacroLibrary::Playback> MacroLibrary::playbackFor(std::string_view name) const {
    const int slot = findSlot(name);
    const auto path = macroPath(name);
    if (slot < 0 || !path) {
        return std::nullopt;
    }
    const IniDocument file = IniDocument::load(*path);
    MacroDefinition macro;
    macro.loopTime = file.ReadInt(kSettingSection, "LoopTime", 1);
    macro.loopType = file.ReadInt(kSettingSection, "LoopType", 0);
    return Playback{slot, macro.repeat()};
}

bool MacroLibrary::storeReadBack(int slot, const MacroBlock& block, int count) {
    std::string name = nameInSlot(slot);
    if (count <= 0) {
        return !name.empty() || IniFile(m_index).WriteText(kListSection, slotKey(slot), "");
    }
    if (name.empty()) {
        name = "NewMacro " + std::to_string(slot);
        if (!IniFile(m_index).WriteText(kListSection, slotKey(slot), name)) {
            return false;
        }
    }
    const auto path = macroPath(name);
    if (!path) {
        return false;
    }
    // The read-back replaces the whole file, so its loop and delay types fall back to the
    // readers' defaults.
    IniTransaction file(*path, IniTransaction::Start::Empty);
    file.WriteText(kSettingSection, "MacroFilePath", path->string());
    file.WriteInt(kSettingSection, "Count", count);
    file.WriteInt(kSettingSection, "LoopTime", 0);
    file.WriteBlock(kSettingSection, "MacroSetting_0", block);
    return file.commit();
}

std::string_view describe(MacroLibrary::Result result) {
    switch (result) {
    case MacroLibrary::Result::Done:
        return "done";
    case MacroLibrary::Result::LibraryFull:
        return "the macro library is full (15 macros)";
    case MacroLibrary::Result::InvalidName:
        return "not a valid macro name";
    case MacroLibrary::Result::Exists:
        return "a macro of that name exists already";
    case MacroLibrary::Result::NotFound:
        return "no such macro";
    case MacroLibrary::Result::NotAMacro:
        return "not a macro file (no [Setting] section)";
    case MacroLibrary::Result::Unreadable:
        return "cannot read the file";
    case MacroLibrary::Result::WriteFailed:
        return "cannot write the macro library";
    }
    return {};
}

} // namespace oblen
