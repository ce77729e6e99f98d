#include "SkinSubmenu.h"

#include <QPainter>

namespace oblen {

SkinSubmenu::SkinSubmenu(int parentIndex, std::vector<SubEntry> entries, const QImage (&pictures)[4], QWidget* menu)
    : QWidget(menu, Qt::Tool | Qt::FramelessWindowHint), m_parentIndex(parentIndex), m_entries(std::move(entries)) {
    for (int i = 0; i < 4; ++i) {
        m_pictures[i] = pictures[i].copy();
    }
    const QSize entry = m_pictures[0].isNull() ? QSize(150, 23) : m_pictures[0].size();
    resize(entry.width() + 20, static_cast<int>(m_entries.size()) * entry.height() + 1);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        auto* button = new SkinButton(this);
        button->setGeometry(0, 1 + static_cast<int>(i) * entry.height(), entry.width() + 20, entry.height());
        button->setImages(&m_pictures[0], &m_pictures[1], &m_pictures[2], &m_pictures[3]);
        button->setCaption(m_entries[i].text);
        button->setShowCaption(true);
        button->setTextColors(Qt::white, QColor(0xC8, 0xC8, 0xC8), Qt::white);
        const int index = static_cast<int>(i);
        connect(button, &SkinButton::clicked, this,
                [this, index] { emit chosen(m_parentIndex * 65536 + index, m_entries[static_cast<std::size_t>(index)].id); });
        m_buttons.push_back(button);
    }
}

void SkinSubmenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), m_pictures[0]);
}

} // namespace oblen
