#include "controls/SkinSubmenu.h"

#include "controls/SkinAccessibility.h"

#include <QPainter>

namespace oblen {

SkinSubmenu::SkinSubmenu(int parentIndex, std::vector<SubEntry> entries,
                         const QImage (&pictures)[4], QWidget* menu)
    : QWidget(menu, Qt::ToolTip | Qt::FramelessWindowHint), m_parentIndex(parentIndex),
      m_entries(std::move(entries)) {
    installSkinAccessibility();
    for (int i = 0; i < 4; ++i) {
        m_pictures[i] = pictures[i].copy();
    }
    const QSize entry = m_pictures[0].isNull() ? QSize(150, 23) : m_pictures[0].size();
    resize(entry.width() + 20, static_cast<int>(m_entries.size()) * entry.height() + 1);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const int index = static_cast<int>(i);
        auto* button = new SkinButton(this);
        button->setGeometry(0, 1 + index * entry.height(), entry.width() + 20, entry.height());
        button->setImages(&m_pictures[0], &m_pictures[1], &m_pictures[2], &m_pictures[3]);
        button->setCaption(m_entries[i].text);
        button->setShowCaption(true);
        button->setTextColors(Qt::white, QColor(0xC8, 0xC8, 0xC8), Qt::white);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleRole(QAccessible::MenuItem);
        connect(button, &SkinButton::clicked, this, [this, index] {
            emit chosen(m_parentIndex * 65536 + index,
                        m_entries[static_cast<std::size_t>(index)].id);
        });
        connect(button, &SkinButton::pointerMoved, this, [this, index] { m_cursor.set(index); });
        m_buttons.push_back(button);
    }
}

void SkinSubmenu::chooseCurrent() {
    if (m_cursor.current() >= 0) {
        button(m_cursor.current())->click();
    }
}

void SkinSubmenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), m_pictures[0]);
}

void SkinSubmenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QAccessibleEvent opened(this, QAccessible::PopupMenuStart);
    QAccessible::updateAccessibility(&opened);
}

void SkinSubmenu::hideEvent(QHideEvent* event) {
    QAccessibleEvent closed(this, QAccessible::PopupMenuEnd);
    QAccessible::updateAccessibility(&closed);
    QWidget::hideEvent(event);
}

} // namespace oblen

#include "moc_SkinSubmenu.cpp"
