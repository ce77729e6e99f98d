#include "controls/WindowSkin.h"

#include <QPainter>

namespace oblen {

WindowSkin::WindowSkin(const std::filesystem::path& installFolder)
    : m_installFolder(installFolder), m_pictures(installFolder), m_texts(installFolder),
      m_names(installFolder) {}

QString WindowSkin::text(std::string_view section, int key) const {
    return QString::fromStdString(m_texts.text(section, key));
}

SkinButton* WindowSkin::button(QWidget* parent, const QRect& rect, const Pictures& pictures,
                               const QString& caption) {
    auto* button = new SkinButton(parent);
    button->setGeometry(rect);
    button->setImages(m_pictures.picture(pictures.normal), m_pictures.picture(pictures.hover),
                      m_pictures.picture(pictures.pressed), m_pictures.picture(pictures.disabled));
    button->setCaption(caption);
    button->setShowCaption(!caption.isEmpty());
    return button;
}

SkinLabel* WindowSkin::label(QWidget* parent, const QRect& rect, const QString& text, QColor ink,
                             int fontHeight, int fontWeight) {
    auto* label = new SkinLabel(parent);
    label->setGeometry(rect);
    label->setTextColor(ink);
    label->setFont(fontHeight, fontWeight);
    label->setText(text);
    return label;
}

SkinButton* WindowSkin::checkBox(QWidget* parent, const QRect& rect, const QString& caption,
                                 int fontHeight, QColor ink) {
    SkinButton* box = button(parent, rect, kCheckBoxPictures);
    box->setToggleMode(true);
    box->setSquare(true);
    box->setCaption(caption, rect.height() + 4, 4);
    box->setShowCaption(!caption.isEmpty());
    box->setFont(fontHeight, 400);
    box->setTextColors(ink, ink, ink);
    // Beside the box the panel or picture under the control shows, whatever its colour.
    box->setAttribute(Qt::WA_OpaquePaintEvent, false);
    box->setBackColor(Qt::transparent);
    return box;
}

SkinSlider* WindowSkin::slider(QWidget* parent, const QRect& rect, Qt::Orientation orientation,
                               int identifier, const SliderPictures& pictures, int minimum,
                               int maximum) {
    // Sliders of one kind share their thumb's pictures; a page has up to five of a kind.
    auto* slider = new SkinSlider(orientation, identifier, *m_pictures.picture(pictures.thumb),
                                  *m_pictures.picture(pictures.disabledThumb), parent);
    slider->setGeometry(rect);
    slider->setBarImage(m_pictures.picture(pictures.track));
    slider->setRange(minimum, maximum);
    return slider;
}

void WindowSkin::paint(QPainter& painter, const Decal& decal) {
    painter.drawImage(decal.rect, *m_pictures.picture(decal.picture));
}

} // namespace oblen
