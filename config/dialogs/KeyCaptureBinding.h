#pragma once

#include "keytap/KeyMessageSource.h"

#include <QObject>
#include <functional>
#include <memory>

class QDialog;

namespace oblen {

// Makes the key source a capturing dialog binds while it is open, with its first delivery.
using KeySourceFactory = std::function<std::unique_ptr<KeyMessageSource>(KeyDelivery)>;

// libkeytap.so beside the program, through KeyHook.
KeySourceFactory keyHookSource();

// A capturing dialog's hold on the keyboard: the key source from the dialog's opening to its
// closing, and the rules that keep a captured key from also working the dialog.
//
// While keys are captured, the keys the dialog itself receives are the captured keys and do
// nothing else (Tab moves no focus, Space presses no button), except Enter, which confirms,
// and Escape, which cancels. Those two are the dialog's own: typed while the dialog is the
// active window they are not captured, so confirming never changes what is confirmed. Typed
// into another window, they are captured like any key.
class KeyCaptureBinding final : public QObject {
    Q_OBJECT

  public:
    KeyCaptureBinding(QDialog& dialog, KeySourceFactory sources);
    ~KeyCaptureBinding() override;

    // Binds the source, with its controls as they are now; nothing when already open.
    void open(KeyDelivery delivery);
    // Drops the source, which suspends delivery and lets the library go.
    void close();
    void setDelivery(KeyDelivery delivery);
    bool capturing() const { return m_source != nullptr && m_delivery == KeyDelivery::Enabled; }

  signals:
    void keyMessage(KeyMessage message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void received(int virtualKey, int flags);

    QDialog& m_dialog;
    KeySourceFactory m_sources;
    std::unique_ptr<KeyMessageSource> m_source;
    KeyDelivery m_delivery = KeyDelivery::Suspended;
};

} // namespace oblen
