#pragma once

#include "keytap/CaptureSource.h"

#include <QObject>
#include <optional>

namespace oblen {

// The keys that reach this application's windows, where the display gives no others. Lives on
// the application's thread and filters the application's events without taking any.
class ApplicationCaptureSource final : public QObject, public CaptureSource {
    Q_OBJECT

  public:
    explicit ApplicationCaptureSource(KeySink sink);
    ~ApplicationCaptureSource() override;

    void setListening(Listening listening) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const KeySink m_sink;
    Listening m_listening = Listening::Off;
    // The last message sent; an auto-repeat goes out only while it repeats this one.
    std::optional<KeyMessage> m_last;
};

} // namespace oblen
