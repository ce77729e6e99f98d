#pragma once

#include "config/dialogs/KeyCaptureBinding.h"
#include "config/dialogs/SkinDialog.h"
#include "config/session/KeyCaptureState.h"

namespace oblen {

// A skinned dialog that captures keys while it is open and shows them on a key display:
// bound to the key source from its opening, with delivery on, to its closing.
class CapturingDialog : public SkinDialog {
    Q_OBJECT

  public:
    void done(int result) override;
    // What the key display shows.
    QString keyText() const;

  protected:
    CapturingDialog(const std::filesystem::path& installFolder, const QString& windowTitle,
                    CaptureMode mode, const KeyboardLayout& layout, KeySourceFactory sources,
                    QWidget* parent);

    // The key display: a plate with the keys as its caption, read as text.
    void addKeyDisplay(const QRect& rect, const QString& description);
    // What the dialog opens with; shown at once.
    void startCapture(const CapturedKeys& current);

    const KeyCaptureState& state() const { return m_state; }
    KeyCaptureBinding& binding() { return m_binding; }

    void showEvent(QShowEvent* event) override;

  private:
    void keyReceived(KeyMessage message);
    void showKeys();

    KeyCaptureState m_state;
    KeyCaptureBinding m_binding;
    SkinButton* m_display = nullptr;
};

} // namespace oblen
