#pragma once

#include "config/dialogs/SkinDialog.h"

namespace oblen {

// The three texts of a warning: a title, a message and a detail line (may be empty).
struct WarningText {
    QString title;
    QString message;
    QString detail;
};

// The skinned message box: a warning picture, the three texts, OK and Cancel. exec() gives
// Confirmed for OK or Enter, Cancelled for Cancel or Escape.
class WarningDialog : public SkinDialog {
    Q_OBJECT

  public:
    WarningDialog(const std::filesystem::path& installFolder, const WarningText& text,
                  QWidget* parent = nullptr);

  protected:
    // A warning whose buttons the derived dialog makes.
    enum class Buttons { OkCancel, Own };
    WarningDialog(const std::filesystem::path& installFolder, const WarningText& text,
                  QWidget* parent, Buttons buttons);
};

} // namespace oblen
