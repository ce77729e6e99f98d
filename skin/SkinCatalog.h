#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace oblen::skin {

// One picture file of the skin: where it goes under images/0409, and how it is drawn.
struct SkinPicture {
    // Outlines are pure black and white and are stored with one bit per pixel.
    enum class Colours { Full, BlackAndWhite };

    QString path;
    QSize size;
    std::function<QImage(QSize)> draw;
    Colours colours = Colours::Full;
};

// Every picture the programs load, at the size of the place they are drawn in.
std::vector<SkinPicture> skinPictures();

// Writes every picture under root ("images/0409/..."); false, with the reason, when one
// cannot be written. The format follows the file's extension.
bool writeSkin(const QString& root, QString& error);

} // namespace oblen::skin
