#pragma once

#include "device/DeviceConnection.h"

#include <QImage>
#include <QWidget>
#include <chrono>
#include <filesystem>

namespace oblen {

class ProgressMarker;

// The borderless progress window shown while the whole configuration is written: the empty
// bar as background, the marker over it, the outline from updatebar_Mask.BMP. Escape and
// Enter do not close it. The write runs on the device thread; this window follows it on the
// window thread, whose event loop draws it.
class ProgressWindow : public QWidget, public ProgressSink {
    Q_OBJECT

  public:
    explicit ProgressWindow(const std::filesystem::path& installFolder);

    void show() override;
    void setPosition(int position) override;
    void close() override;

    ProgressMarker* marker() const { return m_marker; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QImage m_empty;
    ProgressMarker* m_marker;
};

} // namespace oblen
