#pragma once

#include "controls/AccessibleNames.h"
#include "controls/PictureSet.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/SkinLayout.h"
#include "controls/SkinSlider.h"
#include "settings/SkinText.h"

#include <filesystem>
#include <string_view>

namespace oblen {

// The pictures and texts of one window, with the controls made from them. The pictures live
// as long as this object, which the window keeps for its own life.
class WindowSkin {
  public:
    explicit WindowSkin(const std::filesystem::path& installFolder);

    const std::filesystem::path& installFolder() const { return m_installFolder; }
    PictureSet& pictures() { return m_pictures; }
    // skins.ini, section and key; [General] when no section is given.
    QString text(int key) const { return text("General", key); }
    QString text(std::string_view section, int key) const;
    // Names for the controls that show only a picture.
    const AccessibleNames& accessibleNames() const { return m_names; }

    // A button with its four pictures and its caption centred, without a caption when empty.
    SkinButton* button(QWidget* parent, const QRect& rect, const Pictures& pictures,
                       const QString& caption = {});
    SkinLabel* label(QWidget* parent, const QRect& rect, const QString& text, QColor ink,
                     int fontHeight, int fontWeight = 700);
    // A square check box with its caption beside the box, drawn on whatever lies under it.
    SkinButton* checkBox(QWidget* parent, const QRect& rect, const QString& caption, int fontHeight,
                         QColor ink);
    SkinSlider* slider(QWidget* parent, const QRect& rect, Qt::Orientation orientation,
                       int identifier, const SliderPictures& pictures, int minimum, int maximum);
    // Paints a decal where the layout puts it.
    void paint(QPainter& painter, const Decal& decal);

  private:
    std::filesystem::path m_installFolder;
    PictureSet m_pictures;
    SkinText m_texts;
    AccessibleNames m_names;
};

} // namespace oblen
