#pragma once

#include <QImage>
#include <QString>
#include <filesystem>
#include <map>

namespace oblen {

// The pictures one window draws, each decoded once on first use and shared by every control
// of the window that shows it. Names are relative to the skin folder ("buttons/ok-1.png").
// The pictures live as long as the set; controls keep pointers to them.
class PictureSet {
  public:
    explicit PictureSet(const std::filesystem::path& installFolder);
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;

    // The picture, or a null image when the file is missing or cannot be decoded.
    const QImage* picture(const QString& name);
    // The full path of a skin file, for controls that load their own pictures.
    QString path(const QString& name) const;
    static QString skinFile(const std::filesystem::path& installFolder, const QString& name);

  private:
    QString m_skinFolder;
    std::map<QString, QImage> m_pictures;
};

} // namespace oblen
