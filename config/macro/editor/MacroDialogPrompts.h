#pragma once

#include "config/macro/editor/MacroEditorPrompts.h"

#include <QFileDialog>

namespace oblen {

// The macro editor's prompts as dialogs over it: the skinned warning and name dialogs, and the
// desktop's file dialogs for exported macros ("*.QLDB"), opening in the install folder's
// "Macro" folder when there is one, else in the user's documents.
class MacroDialogPrompts final : public MacroEditorPrompts {
  public:
    MacroDialogPrompts(QWidget* window, std::filesystem::path installFolder);

    bool warn(const WarningText& text) override;
    std::optional<QString> askName(const DialogTexts& texts) override;
    std::optional<std::filesystem::path> importFile() override;
    std::optional<std::filesystem::path> exportFile() override;

  private:
    std::optional<std::filesystem::path> chooseFile(QFileDialog::AcceptMode mode);

    QWidget* m_window;
    std::filesystem::path m_installFolder;
};

} // namespace oblen
