#pragma once

#include "config/dialogs/CapturingDialog.h"

namespace oblen {

// Captures a key, or a combination of up to four modifiers and one key, for a mouse button's
// single-key or key-combination function. Every key pressed anywhere while it is open is
// captured, through libkeytap.so; the keys it shows are the ones held at the last press.
//
//   KeyCaptureDialog dialog(installFolder, CaptureMode::Combination,
//                           {skins SINGLEKEY/4, SINGLEKEY/3}, current, layout, page);
//   if (dialog.exec() == SkinDialog::Confirmed) { use dialog.keys() }
//
// layout is the keyboard layout in use (XkbKeyboardLayout::current()), which names the keys;
// it must outlive the dialog. current is the button's assignment as it is: its key in keyCode
// (kNoKeyCode for none) when keyCount is below 2, else its combination (keyCount keys, the nested
// steps in sequence). exec() gives Confirmed only when OK (or Enter) ends a dialog in which a key
// was captured; Cancel, Escape, and OK with no key captured give Cancelled, and the caller keeps
// what it had. After Confirmed, keys() holds a single key in keyCode when keyCount is 1 (always so
// in single-key mode), else keyCount (2 to 5) keys as nested steps in sequence; keyText() is
// what the dialog showed.
//
// Keyboard: the keys are what is captured, so only Enter (confirm) and Escape (cancel) work
// the dialog; OK and Cancel take the pointer and a screen reader's actions, and the key
// display is read as text.
class KeyCaptureDialog : public CapturingDialog {
    Q_OBJECT

  public:
    KeyCaptureDialog(const std::filesystem::path& installFolder, CaptureMode mode,
                     const DialogTexts& texts, const CapturedKeys& current,
                     const KeyboardLayout& layout, QWidget* parent = nullptr,
                     KeySourceFactory sources = keyHookSource());

    CapturedKeys keys() const { return state().keys(); }

  protected:
    void confirm() override;
};

} // namespace oblen
