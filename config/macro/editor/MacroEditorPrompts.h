#pragma once

#include "config/dialogs/SkinDialog.h"
#include "config/dialogs/WarningDialog.h"

#include <filesystem>
#include <optional>

namespace oblen {

// What the macro editor asks the user: a warning to confirm or acknowledge, a new macro's
// name, and the files to import from and export to.
class MacroEditorPrompts {
  public:
    virtual ~MacroEditorPrompts() = default;

    // True when the user confirmed.
    virtual bool warn(const WarningText& text) = 0;
    // Nothing when the user cancelled; the text as typed otherwise.
    virtual std::optional<QString> askName(const DialogTexts& texts) = 0;
    virtual std::optional<std::filesystem::path> importFile() = 0;
    virtual std::optional<std::filesystem::path> exportFile() = 0;
};

} // namespace oblen
