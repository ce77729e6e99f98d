#include "config/dialogs/UnsavedEditsDialog.h"

#include "config/MainWindowLayout.h"

namespace oblen {
namespace {

// Three buttons where the other dialogs have two, wide enough for their longer captions.
constexpr QRect kApply = edges(49, 219, 169, 245);
constexpr QRect kDiscard = edges(179, 219, 299, 245);
constexpr QRect kKeepEditing = edges(309, 219, 429, 245);

} // namespace

UnsavedEditsDialog::UnsavedEditsDialog(const std::filesystem::path& installFolder,
                                       const UnsavedQuestion& question, QWidget* parent)
    : WarningDialog(installFolder, question.text, parent, Buttons::Own) {
    const auto add = [this](const QRect& rect, const QString& caption, const char* name) {
        SkinButton* button = skin().button(this, rect, MainWindowLayout::kCommandPictures, caption);
        button->setObjectName(QLatin1String(name));
        button->setCaptionRect(QRect(QPoint(0, 0), rect.size()));
        return button;
    };
    connect(add(kApply, question.apply, "apply"), &SkinButton::clicked, this,
            &UnsavedEditsDialog::confirm);
    connect(add(kDiscard, question.discard, "discard"), &SkinButton::clicked, this, [this] {
        m_choice = UnsavedChoice::Discard;
        done(Confirmed);
    });
    connect(add(kKeepEditing, question.keepEditing, "keepEditing"), &SkinButton::clicked, this,
            &UnsavedEditsDialog::reject);
}

void UnsavedEditsDialog::confirm() {
    m_choice = UnsavedChoice::Apply;
    done(Confirmed);
}

} // namespace oblen

#include "moc_UnsavedEditsDialog.cpp"
