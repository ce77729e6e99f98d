#include "CStaticTrans.h"

#include <QPainter>

namespace oblen {

CStaticTrans::CStaticTrans(QWidget* parent) : QWidget(parent) {
    // Not opaque: Qt paints the parent's background under the label before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CStaticTrans::setText(const QString& text) {
    m_text = text;
    update();
}

void CStaticTrans::setTextColor(QColor colour) {
    m_textColor = colour;
    update();
}

void CStaticTrans::setBackColor(QColor colour) {
    m_backColor = colour;
    update();
}

void CStaticTrans::setFont(int height, int weight, bool italic) {
    m_fontHeight = height;
    m_fontWeight = weight;
    m_italic = italic;
    update();
}

void CStaticTrans::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void CStaticTrans::paintEvent(QPaintEvent*) {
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
