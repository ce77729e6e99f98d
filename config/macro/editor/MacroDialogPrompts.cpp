#include "config/macro/editor/MacroDialogPrompts.h"

#include "config/dialogs/NameDialog.h"

#include <QFile>
#include <QStandardPaths>

namespace oblen {

MacroDialogPrompts::MacroDialogPrompts(QWidget* window, std::filesystem::path installFolder)
    : m_window(window), m_installFolder(std::move(installFolder)) {}

bool MacroDialogPrompts::warn(const WarningText& text) {
    WarningDialog dialog(m_installFolder, text, m_window);
    return dialog.exec() == WarningDialog::Confirmed;
}

std::optional<QString> MacroDialogPrompts::askName(const DialogTexts& texts) {
    NameDialog dialog(m_installFolder, texts, m_window);
    if (dialog.exec() != NameDialog::Confirmed) {
        return std::nullopt;
    }
    return dialog.name();
}

std::optional<std::filesystem::path> MacroDialogPrompts::importFile() {
    return chooseFile(QFileDialog::AcceptOpen);
}

std::optional<std::filesystem::path> MacroDialogPrompts::exportFile() {
    return chooseFile(QFileDialog::AcceptSave);
}

std::optional<std::filesystem::path> MacroDialogPrompts::chooseFile(QFileDialog::AcceptMode mode) {
    std::error_code error;
    const std::filesystem::path samples = m_installFolder / "Macro";
    const QString folder =
        std::filesystem::is_directory(samples, error)
            ? QString::fromStdString(samples.string())
            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(m_window, {}, folder, QStringLiteral("Macro File(*.QLDB)"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("QLDB"));
    // A save dialog asks before it overwrites, as the option is not turned off.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().front()).toStdString());
}

} // namespace oblen
