#pragma once

#include "DeviceConnection.h"

#include <QImage>
#include <QWidget>
#include <chrono>
#include <filesystem>

namespace oblen {

class ProgressMarker;

// The borderless progress window shown while the whole configuration is written: the empty
// bar as background, the marker over it, the outline from updatebar_Mask.BMP. Escape and
// Enter do not close it.
//
// The write keeps the thread busy from show() to close(), so the window cannot wait for the
// event loop to draw it: show() waits until the display has mapped it, and every change is
// painted and handed to the display at once.
class ProgressWindow : public QWidget, public ProgressSink {
    Q_OBJECT

  public:
    // How long show() waits at most for the display to put the window on screen.
    static constexpr std::chrono::milliseconds kExposeWait{500};

    explicit ProgressWindow(const std::filesystem::path& installFolder);

    void show() override;
    void setPosition(int position) override;
    void close() override;

    ProgressMarker* marker() const { return m_marker; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void waitUntilExposed();

    QImage m_empty;
    ProgressMarker* m_marker;
};

} // namespace oblen
