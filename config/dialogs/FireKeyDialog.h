#pragma once

#include "config/dialogs/CapturingDialog.h"
#include "config/session/FireKeySettings.h"

class QButtonGroup;

namespace oblen {

class SkinLineEdit;

// Sets up a mouse button's rapid fire: one of four options (left, right or middle click, or
// a keyboard key captured while the dialog is open), the number of shots and the interval.
//
//   FireKeyDialog dialog(installFolder, {skins SINGLEKEY/7, SINGLEKEY/7}, current, layout,
//                        page);
//   if (dialog.exec() == SkinDialog::Confirmed) { store dialog.settings() }
//
// current comes from the button's assignment (mode from its target: 0xF0-0xF2 are the clicks,
// anything else a key; count and interval from its shot count and speed value), or is the
// default-made FireKeySettings for a button without one. Its target shows as the key when it
// is a key's device code, named as layout (the layout in use, kept while the dialog lives)
// names it.
//
// exec() gives Confirmed for OK or Enter, Cancelled for Cancel or Escape. After Confirmed,
// settings() holds the chosen mode; the target of its click, or in key mode the key last
// captured or opened with (kNoKeyCode when there is none: the caller gives the button its
// default function); and the two fields' numbers, 0 when empty or not a number and 255 at
// most, as the assignment keeps each in a byte.
//
// Keys are captured only while the key option is chosen and neither field has the focus, so
// that digits typed into a field are never taken as the fired key. While they are, the keys
// the dialog receives are the captured ones: only Enter and Escape work the dialog; choosing
// another option or clicking into a field gives Tab and Space back to the controls.
class FireKeyDialog : public CapturingDialog {
    Q_OBJECT

  public:
    FireKeyDialog(const std::filesystem::path& installFolder, const DialogTexts& texts,
                  const FireKeySettings& current, const KeyboardLayout& layout,
                  QWidget* parent = nullptr, KeySourceFactory sources = keyHookSource());
    ~FireKeyDialog() override;

    FireKeySettings settings() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void addOptions();
    SkinLineEdit* addField(const QString& name, const QRect& labelRect, int captionKey,
                           const QRect& fieldRect, uint8_t value);
    void chooseOption(int option);
    void fieldFocusChanged(int change);
    void updateDelivery();

    QButtonGroup* m_options = nullptr;
    FireMode m_mode = FireMode::LeftClick;
    SkinLineEdit* m_count = nullptr;
    SkinLineEdit* m_interval = nullptr;
    bool m_fieldFocused = false;
};

} // namespace oblen
