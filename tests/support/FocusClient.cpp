// A window of a test application: "focus_client ID" shows one window whose application id is
// ID (the Wayland app id; on X11 both parts of WM_CLASS), until it is ended.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

class ColouredWindow : public QRasterWindow {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    // Qt names the X11 WM_CLASS after the resource name (instance) and the application.
    qputenv("RESOURCE_NAME", argv[1]);
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    QGuiApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLocal8Bit(argv[1]));
    ColouredWindow window;
    window.setTitle(QString::fromLocal8Bit(argv[1]));
    window.resize(320, 200);
    window.show();
    return application.exec();
}
