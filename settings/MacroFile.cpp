#include "settings/MacroFile.h"

#include "settings/ini/IniDocument.h"

namespace oblen::MacroFile {
namespace {
constexpr std::string_view kMacroSection = "Setting";
constexpr std::string_view kBlockKey = "MacroSetting_0";
} // namespace

bool write(const MacroDefinition& macro, const std::filesystem::path& path,
           IniTransaction::Start start, WriteFailure* failure) {
    IniTransaction file(path, start);
    writeKeys(file, macro, path);
    return file.commit(failure);
}

void read(MacroDefinition& macro, const std::filesystem::path& path) {
    readKeys(IniDocument::load(path), macro);
}

void writeKeys(IniWriter& file, const MacroDefinition& macro, const std::filesystem::path& path) {
    file.WriteText(kMacroSection, "MacroFilePath", path.string());
    file.WriteInt(kMacroSection, "LoopTime", macro.loopTime);
    file.WriteInt(kMacroSection, "LoopType", macro.loopType);
    file.WriteInt(kMacroSection, "DelayType", macro.delayType);
    file.WriteInt(kMacroSection, "Count", macro.count);
    // The writers always store count / 1000 + 1 blocks of 189 bytes: with at most 63 steps,
    // the single block "MacroSetting_0".
    file.WriteBlock(kMacroSection, kBlockKey, macro.events);
}

bool holdsSteps(const IniReader& file) {
    return !file.ReadText(kMacroSection, kBlockKey, "").empty();
}

void readKeys(const IniReader& file, MacroDefinition& macro) {
    macro.count = file.ReadInt(kMacroSection, "Count", 0);
    file.ReadBlock(kMacroSection, kBlockKey, macro.events);
    macro.loopTime = file.ReadInt(kMacroSection, "LoopTime", 1);
    macro.loopType = file.ReadInt(kMacroSection, "LoopType", 0);
    macro.delayType = file.ReadInt(kMacroSection, "DelayType", 2);
}

MacroDefinition loadForEditor(const std::filesystem::path& path, const MacroBlock& previousEvents) {
    MacroDefinition macro;
    macro.events = previousEvents;
    read(macro, path);
    const auto steps = macro.steps();
    macro.events.fill(0);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        macro.setStep(static_cast<int>(i), steps[i]);
    }
    macro.count = static_cast<int32_t>(steps.size());
    if (macro.loopTime == 0) {
        macro.loopTime = 1;
    }
    return macro;
}

} // namespace oblen::MacroFile
