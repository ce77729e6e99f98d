#include "SkinLabel.h"

#include <QPainter>

namespace oblen {

SkinLabel::SkinLabel(QWidget* parent) : QWidget(parent) {
    // Not opaque: Qt paints the parent's background under the label before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SkinLabel::setText(const QString& text) {
    m_text = text;
    update();
}

void SkinLabel::setTextColor(QColor colour) {
    m_textColor = colour;
    update();
}

void SkinLabel::setBackColor(QColor colour) {
    m_backColor = colour;
    update();
}

void SkinLabel::setFont(int height, int weight, bool italic) {
    m_fontHeight = height;
    m_fontWeight = weight;
    m_italic = italic;
    update();
}

void SkinLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void SkinLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_backColor.isValid()) {
        painter.fillRect(rect(), m_backColor);
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(m_fontHeight);
    font.setWeight(static_cast<QFont::Weight>(m_fontWeight));
    font.setItalic(m_italic);
    painter.setFont(font);
    painter.setPen(m_textColor);
    // Like the system's static text, a line too long for the label wraps at a word.
    painter.drawText(rect(), static_cast<int>(m_alignment) | Qt::TextWordWrap, m_text);
}

} // namespace oblen
