#pragma once

#include "config/dialogs/UnsavedEditsDialog.h"

#include <filesystem>
#include <optional>

namespace oblen {

// What the main window asks the user: a warning to confirm or acknowledge, what becomes of
// edits not yet applied, and the files to export to and import from.
class DeckPrompts {
  public:
    virtual ~DeckPrompts() = default;

    // True when the user confirmed.
    virtual bool warn(const WarningText& text) = 0;
    virtual UnsavedChoice askUnsaved(const UnsavedQuestion& question) = 0;
    // Nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> exportFile() = 0;
    virtual std::optional<std::filesystem::path> importFile() = 0;
};

} // namespace oblen
