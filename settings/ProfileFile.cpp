#include "settings/ProfileFile.h"

#include "settings/FileIo.h"
#include "settings/ProfileFields.h"
#include "settings/TextEncoding.h"
#include "settings/ini/IniDocument.h"
#include "settings/ini/IniFile.h"
#include "settings/ini/IniTransaction.h"

#include <array>
#include <string>

namespace oblen::ProfileFile {
namespace {

// How a profile is laid out: in one of the five files, or exported on its own.
struct Layout {
    std::string groupSection;
    std::string buttonPrefix; // "ButtonAssigned<i>_" or "ButtonAssigned_"
    bool withSetValues;       // "GroupID", "LEDSTATE_INFO" and the buttons' "LoopNumber"

    std::string buttonName(int n) const { return buttonPrefix + std::to_string(n); }
};

Layout fileLayout(int index) {
    const std::string i = std::to_string(index);
    return {"GROUP" + i, "ButtonAssigned" + i + "_", true};
}

const Layout kExportLayout{"GROUP", "ButtonAssigned_", false};

constexpr std::size_t kDpiBlockSize = kDpiStageSlots * 4 * 4;
constexpr std::size_t kLedBlockSize = kLedModeStateCount * 2 * 4;

void putInt32(uint8_t* out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int b = 0; b < 4; ++b) {
        out[b] = static_cast<uint8_t>(v >> (8 * b));
    }
}

int32_t getInt32(const uint8_t* in) {
    uint32_t v = 0;
    for (int b = 0; b < 4; ++b) {
        v |= static_cast<uint32_t>(in[b]) << (8 * b);
    }
    return static_cast<int32_t>(v);
}

std::array<uint8_t, kDpiBlockSize> encodeDpiStages(const ProfileRecord& r) {
    std::array<uint8_t, kDpiBlockSize> block{};
    for (int s = 0; s < kDpiStageSlots; ++s) {
        const DpiStage& stage = r.DPIStageValue[s];
        uint8_t* out = block.data() + s * 16;
        putInt32(out, stage.Enabled);
        putInt32(out + 4, stage.ValueX);
        putInt32(out + 8, stage.ValueY);
        putInt32(out + 12, stage.Locked);
    }
    return block;
}

void decodeDpiStages(const std::array<uint8_t, kDpiBlockSize>& block, ProfileRecord& r) {
    for (int s = 0; s < kDpiStageSlots; ++s) {
        const uint8_t* in = block.data() + s * 16;
        r.DPIStageValue[s] =
            DpiStage{getInt32(in), getInt32(in + 4), getInt32(in + 8), getInt32(in + 12)};
    }
}

std::array<uint8_t, kLedBlockSize> encodeLedStates(const ProfileRecord& r) {
    std::array<uint8_t, kLedBlockSize> block{};
    for (int m = 0; m < kLedModeStateCount; ++m) {
        putInt32(block.data() + m * 8, r.LEDSTATE_INFO[m].Extra);
        putInt32(block.data() + m * 8 + 4, r.LEDSTATE_INFO[m].Level);
    }
    return block;
}

void decodeLedStates(const std::array<uint8_t, kLedBlockSize>& block, ProfileRecord& r) {
    for (int m = 0; m < kLedModeStateCount; ++m) {
        r.LEDSTATE_INFO[m] =
            LedModeState{getInt32(block.data() + m * 8), getInt32(block.data() + m * 8 + 4)};
    }
}

void writeFields(IniWriter& w, const std::string& section, const ProfileRecord& r,
                 std::span<const ProfileField* const> fields, bool lightingOnly = false) {
    for (const ProfileField* field : fields) {
        if (!lightingOnly || field->lighting) {
            forEachValue(r, *field, [&](std::string_view key, int32_t value) {
                w.WriteInt(section, key, value);
            });
        }
    }
}

void writeRecord(IniWriter& w, const Layout& layout, const ProfileRecord& r, int32_t groupId) {
    const std::string& section = layout.groupSection;
    if (layout.withSetValues) {
        w.WriteInt(section, "GroupID", groupId);
    }
    writeFields(w, section, r, kFileOrderBeforeLedStates);
    if (layout.withSetValues) {
        w.WriteBlock(section, "LEDSTATE_INFO", encodeLedStates(r));
    }
    writeFields(w, section, r, kFileOrderAfterLedStates);
    w.WriteBlock(section, "DPIStageValue", encodeDpiStages(r));
    for (int n = 1; n <= kButtonCount; ++n) {
        const ButtonAssignment& b = r.buttons[n - 1];
        const std::string name = layout.buttonName(n);
        w.WriteInt(name, "ButtonID", b.ButtonID);
        w.WriteInt(name, "ButtonFunc", b.ButtonFunc);
        if (layout.withSetValues) {
            w.WriteInt(name, "LoopNumber", b.LoopNumber);
        }
        w.WriteInt(name, "KeyNumber", b.KeyNumber);
        w.WriteText(name, "MacroName", b.MacroName);
        w.WriteBlock(section, name, b.KeyData);
    }
}

uint8_t readByte(const IniReader& reader, const std::string& section, std::string_view key) {
    return static_cast<uint8_t>(reader.ReadInt(section, key, -1) & 0xFF);
}

void readRecord(const IniReader& reader, const Layout& layout, ProfileRecord& r) {
    const std::string& section = layout.groupSection;
    for (const auto& field : kProfileFields) {
        forEachValue(r, field, [&](std::string_view key, int32_t& value) {
            value = reader.ReadInt(section, key, field.missing);
        });
    }
    if (layout.withSetValues) {
        std::array<uint8_t, kLedBlockSize> block{};
        if (reader.ReadBlock(section, "LEDSTATE_INFO", block)) {
            decodeLedStates(block, r);
        }
    }
    std::array<uint8_t, kDpiBlockSize> dpiBlock{};
    if (reader.ReadBlock(section, "DPIStageValue", dpiBlock)) {
        decodeDpiStages(dpiBlock, r);
    }
    for (int n = 1; n <= kButtonCount; ++n) {
        ButtonAssignment& b = r.buttons[n - 1];
        const std::string name = layout.buttonName(n);
        b.ButtonID = readByte(reader, name, "ButtonID");
        b.ButtonFunc = readByte(reader, name, "ButtonFunc");
        if (layout.withSetValues) {
            b.LoopNumber = readByte(reader, name, "LoopNumber");
        }
        b.KeyNumber = readByte(reader, name, "KeyNumber");
        b.MacroName = cutText(reader.ReadText(name, "MacroName", ""), kMacroNameMaxUnits);
        reader.ReadBlock(section, name, b.KeyData);
    }
}

// Every file the writers leave holds at least one of these; a file with none of them is not
// the profile's, whatever it is.
bool holdsProfileSections(const IniDocument& document, int index) {
    const Layout layout = fileLayout(index);
    if (document.hasSection(layout.groupSection)) {
        return true;
    }
    for (int n = 1; n <= kButtonCount; ++n) {
        if (document.hasSection(layout.buttonName(n))) {
            return true;
        }
    }
    return false;
}

// Reads the file of profile index into set; a file that is there but cannot be read as the
// profile's reads as a missing one does, and is returned.
std::optional<UnreadableProfile> readProfileFile(const std::filesystem::path& file, ProfileSet& set,
                                                 int index) {
    ReadFailure failure;
    const auto bytes = readFileBytes(file, nullptr, &failure);
    const IniDocument document =
        bytes ? IniDocument::parse(std::as_bytes(std::span(*bytes))) : IniDocument{};
    readProfileKeys(document, set, index);
    if (!bytes && failure.kind != ReadFailure::Kind::Missing) {
        return UnreadableProfile{file, describe(failure)};
    }
    if (bytes && !holdsProfileSections(document, index)) {
        return UnreadableProfile{file, "not a profile file (no [" + fileLayout(index).groupSection +
                                           "] section)"};
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path path(const std::filesystem::path& dataFolder, int index) {
    return dataFolder / ("KPProfile" + std::to_string(index + 1) + ".pfd");
}

void writeProfileKeys(IniWriter& writer, const ProfileSet& set, int index) {
    writeRecord(writer, fileLayout(index), set.profiles[index], set.GroupID);
}

void readProfileKeys(const IniReader& reader, ProfileSet& set, int index) {
    set.GroupID = reader.ReadInt(fileLayout(index).groupSection, "GroupID", -1);
    readRecord(reader, fileLayout(index), set.profiles[index]);
}

bool writeAll(const ProfileSet& set, const std::filesystem::path& dataFolder) {
    bool ok = true;
    for (int i = 0; i < kProfileCount; ++i) {
        IniTransaction transaction(path(dataFolder, i));
        writeProfileKeys(transaction, set, i);
        ok = transaction.commit() && ok;
    }
    return ok;
}

bool writeLighting(const ProfileSet& set, const std::filesystem::path& dataFolder) {
    bool ok = true;
    for (int i = 0; i < kProfileCount; ++i) {
        const ProfileRecord& r = set.profiles[i];
        const std::string section = fileLayout(i).groupSection;
        IniTransaction transaction(path(dataFolder, i));
        writeFields(transaction, section, r, kFileOrderBeforeLedStates, true);
        transaction.WriteBlock(section, "LEDSTATE_INFO", encodeLedStates(r));
        ok = transaction.commit() && ok;
    }
    return ok;
}

namespace {

// One integer key in the group section of each of the five files.
template <typename ValueOf>
bool writeGroupKey(const std::filesystem::path& dataFolder, std::string_view key, ValueOf valueOf) {
    bool ok = true;
    for (int i = 0; i < kProfileCount; ++i) {
        IniFile file(path(dataFolder, i));
        ok = file.WriteInt(fileLayout(i).groupSection, key, valueOf(i)) && ok;
    }
    return ok;
}

} // namespace

bool writePointerSpeed(const ProfileSet& set, const std::filesystem::path& dataFolder) {
    return writeGroupKey(dataFolder, "MouseSensitivity",
                         [&](int i) { return set.profiles[i].MouseSensitivity; });
}

bool writeActiveProfile(const ProfileSet& set, const std::filesystem::path& dataFolder) {
    return writeGroupKey(dataFolder, "GroupID", [&](int) { return set.GroupID; });
}

std::string describe(const UnreadableProfile& problem) {
    return "cannot read " + problem.file.string() + ": " + problem.reason;
}

std::optional<UnreadableProfile> readAll(ProfileSet& prepared,
                                         const std::filesystem::path& dataFolder) {
    std::optional<UnreadableProfile> first;
    for (int i = 0; i < kProfileCount; ++i) {
        auto problem = readProfileFile(path(dataFolder, i), prepared, i);
        if (problem && !first) {
            first = std::move(problem);
        }
    }
    return first;
}

std::optional<UnreadableProfile> load(ProfileSet& live, const std::filesystem::path& dataFolder) {
    ProfileSet loading;
    PrepareProfileSet(loading);
    auto problem = readAll(loading, dataFolder);
    RepairProfileSet(loading, live);
    return problem;
}

bool exportProfile(const ProfileRecord& record, const std::filesystem::path& file,
                   WriteFailure* failure) {
    IniTransaction transaction(file, IniTransaction::Start::Export);
    writeRecord(transaction, kExportLayout, record, 0);
    return transaction.commit(failure);
}

ImportResult importProfile(ProfileRecord& record, const std::filesystem::path& file,
                           ReadFailure* failure) {
    const auto bytes = readFileBytes(file, nullptr, failure);
    if (!bytes) {
        return ImportResult::Unreadable;
    }
    const IniDocument document = IniDocument::parse(std::as_bytes(std::span(*bytes)));
    if (!document.hasSection(kExportLayout.groupSection)) {
        return ImportResult::NotAProfile;
    }
    readRecord(document, kExportLayout, record);
    return ImportResult::Imported;
}

} // namespace oblen::ProfileFile
