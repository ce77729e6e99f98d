// The floor for the configuration window's start: a frameless Qt window of the same size at
// the same place that paints one picture, the main window's background.
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

class Bare : public QWidget {
  public:
    explicit Bare(const QString& picture)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_picture(picture) {
        setFixedSize(m_picture.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
        move(0, 0);
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, m_picture); }

  private:
    QPixmap m_picture;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        return 2;
    }
    Bare window(QString::fromLocal8Bit(argv[1]));
    window.show();
    return application.exec();
}
