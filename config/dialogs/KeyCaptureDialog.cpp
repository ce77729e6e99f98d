#include "config/dialogs/KeyCaptureDialog.h"

namespace oblen {
namespace {

constexpr QRect kCapturedKeysDisplay = edges(81, 145, 382, 171);

} // namespace

KeyCaptureDialog::KeyCaptureDialog(const std::filesystem::path& installFolder, CaptureMode mode,
                                   const DialogTexts& texts, const CapturedKeys& current,
                                   const KeyboardLayout& layout, QWidget* parent,
                                   KeySourceFactory sources)
    : CapturingDialog(installFolder, texts.title, mode, layout, std::move(sources), parent) {
    addTexts(texts);
    addKeyDisplay(kCapturedKeysDisplay, texts.prompt);
    addOkCancel();
    startCapture(current);
}

void KeyCaptureDialog::confirm() {
    done(state().gotKey() ? Confirmed : Cancelled);
}

} // namespace oblen

#include "moc_KeyCaptureDialog.cpp"
