#pragma once

#include "WarningDialog.h"

#include <QFileDialog>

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

// The prompts as dialogs over a window: the skinned warning, the desktop's file dialogs.
class DialogPrompts final : public DeckPrompts {
  public:
    DialogPrompts(QWidget* window, std::filesystem::path installFolder,
                  std::filesystem::path dataFolder);

    bool warn(const WarningText& text) override;
    std::optional<std::filesystem::path> exportFile() override;
    std::optional<std::filesystem::path> importFile() override;

  private:
    std::optional<std::filesystem::path> chooseFile(QFileDialog::AcceptMode mode);

    QWidget* m_window;
    std::filesystem::path m_installFolder;
    std::filesystem::path m_dataFolder;
};

} // namespace oblen
