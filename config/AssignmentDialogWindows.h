#pragma once

#include "AssignmentDialogs.h"
#include "SkinText.h"

#include <filesystem>

class QWidget;

namespace oblen {

// The questions of the button page as the skinned dialogs ask them, each modal over the
// page's window.
class AssignmentDialogWindows final : public AssignmentDialogs {
  public:
    // layout names the keys; it must outlive this object.
    AssignmentDialogWindows(QWidget* page, const std::filesystem::path& installFolder,
                            const KeyboardLayout& layout);

    void warnLeftClickNeeded() override;
    std::optional<CapturedKeys> captureKeys(CaptureMode mode, const CapturedKeys& current) override;
    std::optional<FireKeySettings> setUpFireKey(const FireKeySettings& current) override;
    std::optional<std::string> editMacros() override;

  private:
    QString text(std::string_view section, int key) const;

    QWidget* m_page;
    std::filesystem::path m_installFolder;
    SkinText m_texts;
    const KeyboardLayout& m_layout;
};

} // namespace oblen
