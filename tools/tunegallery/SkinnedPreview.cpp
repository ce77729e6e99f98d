#include "tools/tunegallery/SkinnedPreview.h"

#include "controls/WindowShape.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace oblen::gallery {

QRect edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

SkinnedPreview::SkinnedPreview(const std::filesystem::path& installFolder,
                               const QString& background, const QString& outline, QSize size)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_pictures(installFolder), m_texts(installFolder),
      m_names(installFolder), m_background(m_pictures.picture(background)) {
    setFixedSize(size.isEmpty() ? m_background->size() : size);
    const QImage shape = loadPicture(m_pictures.path(outline));
    if (!shape.isNull()) {
        setMask(regionFromImage(shape));
    }
}

QString SkinnedPreview::text(const char* section, int key) const {
    return QString::fromStdString(m_texts.text(section, key));
}

QString SkinnedPreview::functionLabel(int code) const {
    return QString::fromStdString(m_texts.functionLabel(code));
}

SkinButton* SkinnedPreview::button(const QRect& rect, const QString& base, const QString& caption) {
    return button(rect, base + "-1.png", base + "-3.png", base + "-2.png", base + "-1.png",
                  caption);
}

SkinButton* SkinnedPreview::button(const QRect& rect, const QString& normal, const QString& hover,
                                   const QString& pressed, const QString& disabled,
                                   const QString& caption) {
    auto* control = new SkinButton(this);
    control->setGeometry(rect);
    control->setImages(m_pictures.picture(normal), m_pictures.picture(hover),
                       m_pictures.picture(pressed), m_pictures.picture(disabled));
    control->setCaption(caption);
    control->setShowCaption(!caption.isEmpty());
    return control;
}

SkinButton* SkinnedPreview::pictureButton(const QRect& rect, const QString& normal,
                                          const QString& hover, const QString& pressed,
                                          const QString& disabled, const QString& name) {
    SkinButton* control = button(rect, normal, hover, pressed, disabled, {});
    control->setAccessibleName(name);
    return control;
}

SkinButton* SkinnedPreview::checkBox(const QRect& rect, const QString& caption, int fontHeight,
                                     QColor ink, QColor surface) {
    const QString off = "buttons/checkbox1-1.png";
    SkinButton* box = button(rect, off, off, "buttons/checkbox1-2.png", off, caption);
    box->setToggleMode(true);
    box->setSquare(true);
    box->setCaption(caption, rect.height() + 4, 4);
    box->setFont(fontHeight, 400);
    box->setTextColors(ink, ink, ink);
    box->setBackColor(surface);
    return box;
}

SkinLabel* SkinnedPreview::label(const QRect& rect, const QString& text, QColor ink, int height,
                                 int weight) {
    auto* control = new SkinLabel(this);
    control->setGeometry(rect);
    control->setTextColor(ink);
    control->setFont(height, weight);
    control->setText(text);
    return control;
}

void SkinnedPreview::addDecal(const QString& picture, const QRect& rect) {
    m_decals.emplace_back(m_pictures.picture(picture), rect);
}

void SkinnedPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), *m_background);
    for (const auto& [picture, where] : m_decals) {
        painter.drawImage(where, *picture);
    }
    paintOver(painter);
}

void SkinnedPreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
    }
}

} // namespace oblen::gallery
