#include "config/dialogs/WarningDialog.h"

namespace oblen {
namespace {

// The dialog's layout.
constexpr Decal kWarningPicture{"background/warn.png", QRect(34, 104, 96, 90)};
constexpr QRect kTitle = edges(103, 42, 376, 69);
constexpr QRect kMessage = edges(127, 103, 405, 141);
constexpr QRect kDetail = edges(127, 157, 405, 187);

} // namespace

WarningDialog::WarningDialog(const std::filesystem::path& installFolder, const WarningText& text,
                             QWidget* parent)
    : WarningDialog(installFolder, text, parent, Buttons::OkCancel) {}

WarningDialog::WarningDialog(const std::filesystem::path& installFolder, const WarningText& text,
                             QWidget* parent, Buttons buttons)
    : SkinDialog(installFolder, text.title, parent) {
    addDecal(kWarningPicture);
    skin().label(this, kTitle, text.title, Qt::white, 21)->setFont(21, 700, true);
    skin().label(this, kMessage, text.message, Qt::white, 16, 400);
    skin().label(this, kDetail, text.detail, Qt::white, 15, 400);
    if (buttons == Buttons::OkCancel) {
        addOkCancel();
    }
}

} // namespace oblen

#include "moc_WarningDialog.cpp"
