#pragma once

#include "config/dialogs/DeckPrompts.h"

#include <QFileDialog>

namespace oblen {

// The prompts as dialogs over a window: the skinned warning, the desktop's file dialogs.
class DialogPrompts final : public DeckPrompts {
  public:
    DialogPrompts(QWidget* window, std::filesystem::path installFolder,
                  std::filesystem::path dataFolder);

    bool warn(const WarningText& text) override;
    UnsavedChoice askUnsaved(const UnsavedQuestion& question) override;
    std::optional<std::filesystem::path> exportFile() override;
    std::optional<std::filesystem::path> importFile() override;

  private:
    std::optional<std::filesystem::path> chooseFile(QFileDialog::AcceptMode mode);

    QWidget* m_window;
    std::filesystem::path m_installFolder;
    std::filesystem::path m_dataFolder;
};

} // namespace oblen
