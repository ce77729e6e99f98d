// The floor of a click itself: a frameless window of the configuration window's size with one
// plain Qt button where the first lighting mode button lies. Each click appends a line to the
// file named on the command line, which the benchmark watches as it watches the mouse's log.
#include <QApplication>
#include <QPushButton>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        return 2;
    }
    const int log = ::open(argv[1], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(800, 612);
    window.move(0, 0);
    QPushButton button(QStringLiteral("Breathing"), &window);
    button.setCheckable(true);
    button.setGeometry(100, 210, 150, 26);
    QObject::connect(&button, &QPushButton::clicked, [log] {
        static constexpr char kLine[] = "click\n";
        (void)::write(log, kLine, sizeof kLine - 1);
    });
    window.show();
    return application.exec();
}
