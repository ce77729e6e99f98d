#include "settings/MacroLibrary.h"

#include "settings/FileIo.h"
#include "settings/MacroFile.h"
#include "settings/MacroName.h"
#include "settings/ini/IniDocument.h"
#include "settings/ini/IniFile.h"
#include "settings/ini/IniTransaction.h"

#include <algorithm>
#include <system_error>

namespace oblen {
namespace {

constexpr std::string_view kListSection = "MACRO_LIST";
constexpr std::string_view kSettingSection = "Setting";

std::string slotKey(int slot) {
    return std::to_string(slot);
}

MacroLibrary::Slots slotValues(const IniReader& index) {
    MacroLibrary::Slots values;
    for (int slot = 0; slot < MacroLibrary::kSlots; ++slot) {
        values.push_back(index.ReadText(kListSection, slotKey(slot), ""));
    }
    return values;
}

int usedSlots(const MacroLibrary::Slots& values) {
    return static_cast<int>(std::count_if(values.begin(), values.end(),
                                          [](const std::string& v) { return !v.empty(); }));
}

int slotOf(const MacroLibrary::Slots& values, std::string_view name) {
    const auto found = std::find(values.begin(), values.end(), name);
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

} // namespace

MacroLibrary::MacroLibrary(const std::filesystem::path& dataFolder)
    : m_folder(dataFolder / "MacroDB"), m_index(m_folder / "MacroSet.QLDB") {}

int MacroLibrary::findSlot(std::string_view name) const {
    return slotOf(slotValues(IniDocument::load(m_index)), name);
}

std::optional<int> MacroLibrary::add(std::string_view name) {
    IniTransaction index(m_index);
    const int slot = slotOf(slotValues(index.document()), "");
    if (slot >= 0 && index.WriteText(kListSection, slotKey(slot), name) && index.commit()) {
        return slot;
    }
    return std::nullopt;
}

int MacroLibrary::count() const {
    return static_cast<int>(names().size());
}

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
    IniTransaction index(m_index);
    const auto values = slotValues(index.document());
    if (usedSlots(values) >= kSlots) {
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
    if (!MacroFile::write(macro, *path)) {
        return Result::WriteFailed;
    }
    if (!index.WriteText(kListSection, slotKey(slotOf(values, "")), name) || !index.commit()) {
        std::filesystem::remove(*path, error);
        return Result::WriteFailed;
    }
    return Result::Done;
}

MacroLibrary::Removal MacroLibrary::remove(std::string_view name) {
    Removal removal;
    IniTransaction index(m_index);
    removal.before = slotValues(index.document());
    if (name.empty() || slotOf(removal.before, name) < 0) {
        removal.result = Result::NotFound;
        return removal;
    }
    for (const auto& value : removal.before) {
        if (!value.empty() && value != name) {
            removal.after.push_back(value);
        }
    }
    removal.after.resize(kSlots);
    for (int slot = 0; slot < kSlots; ++slot) {
        index.WriteText(kListSection, slotKey(slot), removal.after[slot]);
    }
    if (!index.commit()) {
        removal.result = Result::WriteFailed;
        return removal;
    }
    if (const auto path = macroPath(name)) {
        std::error_code error;
        std::filesystem::remove(*path, error);
    }
    return removal;
}

MacroLibrary::Result MacroLibrary::writeMacro(const MacroDefinition& macro) {
    const auto path = macroPath(macro.name);
    if (!path) {
        return Result::InvalidName;
    }
    return MacroFile::write(macro, *path) ? Result::Done : Result::WriteFailed;
}

MacroLibrary::Import MacroLibrary::importFile(const std::filesystem::path& file) {
    Import import;
    import.name = file.stem().string();
    const auto target = macroPath(import.name);
    if (!target) {
        import.result = Result::InvalidName;
        return import;
    }
    ReadFailure failure;
    const auto bytes = readFileBytes(file, nullptr, &failure);
    if (!bytes) {
        import.result = Result::Unreadable;
        import.readFailure = failure;
        return import;
    }
    if (!MacroFile::holdsSteps(IniDocument::parse(std::as_bytes(std::span(*bytes))))) {
        import.result = Result::NotAMacro;
        return import;
    }
    IniTransaction index(m_index);
    const auto values = slotValues(index.document());
    import.slot = slotOf(values, import.name);
    import.replaced = import.slot >= 0;
    if (!import.replaced) {
        if (usedSlots(values) >= kSlots) {
            import.result = Result::LibraryFull;
            return import;
        }
        import.slot = slotOf(values, "");
    }
    {
        FileLock lock(*target);
        if (!lock.locked() || !replaceFileAtomically(*target, *bytes)) {
            import.result = Result::WriteFailed;
            return import;
        }
    }
    if (!import.replaced &&
        (!index.WriteText(kListSection, slotKey(import.slot), import.name) || !index.commit())) {
        import.result = Result::WriteFailed;
    }
    return import;
}

MacroLibrary::Result MacroLibrary::exportMacro(std::string_view name,
                                               const std::filesystem::path& file,
                                               WriteFailure* failure) const {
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
    return MacroFile::write(macro, file, IniTransaction::Start::Export, failure)
               ? Result::Done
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
    IniTransaction index(m_index);
    std::string name = index.document().ReadText(kListSection, slotKey(slot), "");
    if (count <= 0) {
        return !name.empty() ||
               (index.WriteText(kListSection, slotKey(slot), "") && index.commit());
    }
    if (name.empty()) {
        name = "NewMacro " + std::to_string(slot);
        if (!index.WriteText(kListSection, slotKey(slot), name) || !index.commit()) {
            return false;
        }
    }
    const auto path = macroPath(name);
    if (!path) {
        return false;
    }
    // The mouse's slot holds only the steps. The repeat and delay settings live only in the
    // file and are kept; a slot without a file gets what its missing keys would read as.
    IniTransaction file(*path, IniTransaction::Start::Empty);
    MacroDefinition macro;
    MacroFile::readKeys(file.previous(), macro);
    macro.events = block;
    macro.count = count;
    MacroFile::writeKeys(file, macro, *path);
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
