#pragma once

#include "config/dialogs/SkinDialog.h"

namespace oblen {

class SkinLineEdit;

// Asks for a name of up to 20 characters (UTF-16 units, as the macro files count them), for
// example a new macro's. The field has the focus from the start; Enter confirms.
//
//   NameDialog dialog(installFolder, {skins SINGLEKEY/6, SINGLEKEY/5}, editor);
//   if (dialog.exec() == SkinDialog::Confirmed) { use dialog.name() }
//
// name() is the text as typed; whether it makes a valid name is the caller's to check.
class NameDialog : public SkinDialog {
    Q_OBJECT

  public:
    static constexpr int kMaxLength = 20;

    NameDialog(const std::filesystem::path& installFolder, const DialogTexts& texts,
               QWidget* parent = nullptr);

    QString name() const;

  private:
    SkinLineEdit* m_field = nullptr;
};

} // namespace oblen
