#pragma once

#include "config/dialogs/WarningDialog.h"

namespace oblen {

// What the user chose for edits not yet applied.
enum class UnsavedChoice { Apply, Discard, KeepEditing };

// The question about edits not yet applied: the warning's texts and the captions of its three
// buttons.
struct UnsavedQuestion {
    WarningText text;
    QString apply;
    QString discard;
    QString keepEditing;
};

// The warning that asks before edits not yet applied would be lost: Apply (or Enter), Discard,
// Keep editing (or Escape, or the window manager's close).
class UnsavedEditsDialog : public WarningDialog {
    Q_OBJECT

  public:
    UnsavedEditsDialog(const std::filesystem::path& installFolder, const UnsavedQuestion& question,
                       QWidget* parent = nullptr);

    UnsavedChoice choice() const { return m_choice; }

  protected:
    void confirm() override;

  private:
    UnsavedChoice m_choice = UnsavedChoice::KeepEditing;
};

} // namespace oblen
