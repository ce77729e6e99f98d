#pragma once

#include "settings/MacroDefinition.h"
#include "settings/ini/IniReader.h"
#include "settings/ini/IniTransaction.h"

#include <filesystem>
#include <optional>

namespace oblen {

// One macro's file: section "Setting" with the playback settings and the steps as a block.
namespace MacroFile {

// "MacroFilePath", "LoopTime", "LoopType", "DelayType", "Count", "MacroSetting_0"; the file
// is replaced atomically. Start::Empty and Start::Export drop whatever else an existing file
// held. When the file is not written, failure (when given) says why.
bool write(const MacroDefinition& macro, const std::filesystem::path& path,
           IniTransaction::Start start = IniTransaction::Start::FromFile,
           WriteFailure* failure = nullptr);

// "Count", "MacroSetting_0" (a missing or malformed block leaves macro.events as they
// were), "LoopTime" (default 1), "LoopType" (default 0), "DelayType" (default 2).
void read(MacroDefinition& macro, const std::filesystem::path& path);

// The keys of write and read, for a caller that has the file open already.
void writeKeys(IniWriter& file, const MacroDefinition& macro, const std::filesystem::path& path);
// Whether the file holds a macro's steps: other files have a "Setting" section too (the
// library's own index).
bool holdsSteps(const IniReader& file);
void readKeys(const IniReader& file, MacroDefinition& macro);

// What the editor shows: the non-empty steps of the file's block, or of previousEvents
// when the block is missing or malformed; count is the number of those steps.
MacroDefinition loadForEditor(const std::filesystem::path& path, const MacroBlock& previousEvents);

} // namespace MacroFile
} // namespace oblen
