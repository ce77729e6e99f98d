#include "WindowSkin.h"

#include <QPainter>

namespace oblen {

WindowSkin::WindowSkin(const std::filesystem::path& installFolder)
    : m_installFolder(installFolder), m_pictures(installFolder), m_texts(installFolder) {}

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

void WindowSkin::paint(QPainter& painter, const Decal& decal) {
    painter.drawImage(decal.rect, *m_pictures.picture(decal.picture));
}

} // namespace oblen
