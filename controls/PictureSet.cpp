#include "controls/PictureSet.h"

#include "controls/WindowShape.h"

namespace oblen {

PictureSet::PictureSet(const std::filesystem::path& installFolder)
    : m_skinFolder(skinFile(installFolder, QString())) {}

QString PictureSet::skinFile(const std::filesystem::path& installFolder, const QString& name) {
    return QString::fromStdString((installFolder / "images" / "0409").string()) + '/' + name;
}

const QImage* PictureSet::picture(const QString& name) {
    auto found = m_pictures.find(name);
    if (found == m_pictures.end()) {
        found = m_pictures.emplace(name, loadPicture(path(name))).first;
    }
    return &found->second;
}

QString PictureSet::path(const QString& name) const {
    return m_skinFolder + name;
}

} // namespace oblen
