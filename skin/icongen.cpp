// icongen ROOT NAME SIZE...: draws the suite's icon at each size into the icon theme's layout
// ROOT/hicolor/SIZExSIZE/apps/NAME.png (run by the build), so that no size is a scaled copy.
#include "skin/ControlArt.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: icongen ROOT NAME SIZE...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        const QString path = folder + '/' + name + QStringLiteral(".png");
        if (size <= 0 || !QDir().mkpath(folder) ||
            !oblen::skin::ControlArt::applicationIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
