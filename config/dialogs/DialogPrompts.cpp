#include "config/dialogs/DialogPrompts.h"

#include <QFile>

namespace oblen {

DialogPrompts::DialogPrompts(QWidget* window, std::filesystem::path installFolder,
                             std::filesystem::path dataFolder)
    : m_window(window), m_installFolder(std::move(installFolder)),
      m_dataFolder(std::move(dataFolder)) {}

bool DialogPrompts::warn(const WarningText& text) {
    WarningDialog dialog(m_installFolder, text, m_window);
    return dialog.exec() == WarningDialog::Confirmed;
}

UnsavedChoice DialogPrompts::askUnsaved(const UnsavedQuestion& question) {
    UnsavedEditsDialog dialog(m_installFolder, question, m_window);
    dialog.exec();
    return dialog.choice();
}

std::optional<std::filesystem::path> DialogPrompts::exportFile() {
    return chooseFile(QFileDialog::AcceptSave);
}

std::optional<std::filesystem::path> DialogPrompts::importFile() {
    return chooseFile(QFileDialog::AcceptOpen);
}

std::optional<std::filesystem::path> DialogPrompts::chooseFile(QFileDialog::AcceptMode mode) {
    QFileDialog dialog(m_window, {}, QString::fromStdString(m_dataFolder.string()),
                       QStringLiteral("pfd(*.pfd)"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("pfd"));
    // A save dialog asks before it overwrites, as the option is not turned off.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().front()).toStdString());
}

} // namespace oblen
