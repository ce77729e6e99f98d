#pragma once

#include "config/session/AssignmentDialogs.h"
#include "settings/SkinText.h"

#include <QString>

#include <filesystem>

class QWidget;

namespace oblen {

class DeckSession;

// The questions of the button page as the skinned dialogs ask them, each modal over the
// page's window.
class AssignmentDialogWindows final : public AssignmentDialogs {
  public:
    // The session's library and agent serve the macro editor; layout names the keys. Both
    // must outlive this object.
    AssignmentDialogWindows(QWidget* page, const std::filesystem::path& installFolder,
                            DeckSession& session, const KeyboardLayout& layout);

    void warnLeftClickNeeded() override;
    std::optional<CapturedKeys> captureKeys(CaptureMode mode, const CapturedKeys& current) override;
    std::optional<FireKeySettings> setUpFireKey(const FireKeySettings& current) override;
    std::optional<std::string> editMacros() override;

  private:
    QString text(std::string_view section, int key) const;

    QWidget* m_page;
    std::filesystem::path m_installFolder;
    SkinText m_texts;
    DeckSession& m_session;
    const KeyboardLayout& m_layout;
};

} // namespace oblen
