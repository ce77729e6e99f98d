#include "config/pages/AssignmentDialogWindows.h"

#include "config/dialogs/FireKeyDialog.h"
#include "config/dialogs/KeyCaptureDialog.h"
#include "config/dialogs/WarningDialog.h"
#include "config/macro/editor/MacroEditor.h"
#include "config/pages/AssignmentLayout.h"
#include "config/session/DeckSession.h"

namespace oblen {

namespace layout = AssignmentLayout;

AssignmentDialogWindows::AssignmentDialogWindows(QWidget* page,
                                                 const std::filesystem::path& installFolder,
                                                 DeckSession& session, const KeyboardLayout& layout)
    : m_page(page), m_installFolder(installFolder), m_texts(installFolder), m_session(session),
      m_layout(layout) {}

QString AssignmentDialogWindows::text(std::string_view section, int key) const {
    return QString::fromStdString(m_texts.text(section, key));
}

void AssignmentDialogWindows::warnLeftClickNeeded() {
    WarningDialog dialog(m_installFolder,
                         {text(layout::kWarningSection, layout::kLeftClickTitleKey),
                          text(layout::kWarningSection, layout::kLeftClickMessageKey),
                          {}},
                         m_page->window());
    dialog.exec();
}

std::optional<CapturedKeys> AssignmentDialogWindows::captureKeys(CaptureMode mode,
                                                                 const CapturedKeys& current) {
    const layout::DialogTextKeys keys =
        mode == CaptureMode::SingleKey ? layout::kSingleKeyTexts : layout::kCombinationTexts;
    KeyCaptureDialog dialog(
        m_installFolder, mode,
        {text(layout::kDialogSection, keys.title), text(layout::kDialogSection, keys.prompt)},
        current, m_layout, m_page->window());
    if (dialog.exec() != SkinDialog::Confirmed) {
        return std::nullopt;
    }
    return dialog.keys();
}

std::optional<FireKeySettings>
AssignmentDialogWindows::setUpFireKey(const FireKeySettings& current) {
    FireKeyDialog dialog(m_installFolder,
                         {text(layout::kDialogSection, layout::kFireKeyTexts.title),
                          text(layout::kDialogSection, layout::kFireKeyTexts.prompt)},
                         current, m_layout, m_page->window());
    if (dialog.exec() != SkinDialog::Confirmed) {
        return std::nullopt;
    }
    return dialog.settings();
}

std::optional<std::string> AssignmentDialogWindows::editMacros() {
    MacroEditor editor(m_installFolder, m_session.dataFolder(), m_session.agent(), m_layout,
                       m_page->window());
    QObject::connect(&m_session, &DeckSession::closeRequested, &editor,
                     &MacroEditor::closeKeepingRecording);
    if (editor.exec() != MacroEditor::Ok) {
        return std::nullopt;
    }
    return editor.selectedName().toStdString();
}

} // namespace oblen
