// skingen ROOT: lays the suite's skin out under ROOT/images/0409 (run by the build).
#include "skin/SkinCatalog.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen ROOT\n");
        return 2;
    }
    QString error;
    if (!oblen::skin::writeSkin(QString::fromLocal8Bit(argv[1]), error)) {
        std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
