#pragma once

#include "WarningDialog.h"

#include <filesystem>
#include <optional>

namespace oblen {

// What the main window asks the user: a warning to confirm or acknowledge, and the files to
// export to and import from.
class DeckPrompts {
  public:
    virtual ~DeckPrompts() = default;

    // True when the user confirmed.
    virtual bool warn(const WarningText& text) = 0;
    // Nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> exportFile() = 0;
    virtual std::optional<std::filesystem::path> importFile() = 0;
};

} // namespace oblen
