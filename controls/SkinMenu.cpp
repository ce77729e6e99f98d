#include "SkinMenu.h"

#include "WindowShape.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace oblen {
namespace {

bool usesPairB(int index) {
    return index == 7 || index == 8 || index == 9 || index == 10 || index == 12 || index == 14;
}

} // namespace

SkinMenu::SkinMenu(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {}

SkinMenu::~SkinMenu() { closeSubmenu(); }

void SkinMenu::setEntryPictures(const QString& normalA, const QString& hoverA, const QString& normalB,
                                const QString& hoverB) {
    m_pairA[0] = loadPicture(normalA);
    m_pairA[1] = loadPicture(hoverA);
    m_pairB[0] = loadPicture(normalB);
    m_pairB[1] = loadPicture(hoverB);
}

void SkinMenu::setSubmenuPictures(const QString& normal, const QString& hover, const QString& pressed,
                                  const QString& disabled) {
    m_submenuPictures[0] = loadPicture(normal);
    m_submenuPictures[1] = loadPicture(hover);
    m_submenuPictures[2] = loadPicture(pressed);
    m_submenuPictures[3] = loadPicture(disabled);
}

void SkinMenu::addEntry(const QString& text, int id) {
    if (static_cast<int>(m_entries.size()) < kMaxEntries) {
        m_entries.push_back({text, id, {}});
    }
}

void SkinMenu::addSubEntry(int entryIndex, const QString& text, int id) {
    if (entryIndex >= 0 && entryIndex < static_cast<int>(m_entries.size())) {
        m_entries[static_cast<std::size_t>(entryIndex)].subEntries.push_back({text, id});
    }
}

void SkinMenu::open(int x, int y) {
    m_entrySize = m_pairA[0].isNull() ? QSize(150, 23) : m_pairA[0].size();
    const int w = m_entrySize.width(), h = m_entrySize.height();
    setGeometry(x, y, w + 20, static_cast<int>(m_entries.size()) * h);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const int index = static_cast<int>(i);
        const QImage* pair = usesPairB(index) ? m_pairB : m_pairA;
        auto* button = new SkinButton(this);
        button->setGeometry(0, index * h, w + 20, h);
        button->setImages(&pair[0], &pair[1], &pair[1], &pair[0]);
        button->setCaption(m_entries[i].text);
        button->setShowCaption(true);
        button->setTextColors(Qt::white, QColor(0xC8, 0xC8, 0xC8), Qt::white);
        connect(button, &SkinButton::clicked, this, [this, index] {
            const Entry& entry = m_entries[static_cast<std::size_t>(index)];
            if (entry.subEntries.empty()) {
                emit chosen(index * 65536, entry.id * 65536);
            }
        });
        connect(button, &SkinButton::pointerMoved, this, [this, index] { pointerOver(index); });
        button->show();
        m_buttons.push_back(button);
    }
    show();
}

void SkinMenu::closeSubmenu() {
    if (m_submenu) {
        m_entries[static_cast<std::size_t>(m_submenu->parentIndex())].submenuOpen = false;
        m_submenu.reset();
    }
}

void SkinMenu::pointerOver(int index) {
    Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (m_submenu && m_submenu->parentIndex() != index) {
        closeSubmenu();
    }
    if (entry.subEntries.empty() || entry.submenuOpen) {
        return;
    }
    entry.submenuOpen = true;
    m_submenu = std::make_unique<SkinSubmenu>(index, entry.subEntries, m_submenuPictures, this);
    int subX = x() + m_entrySize.width() + 20;
    const int subY = y() + index * m_entrySize.height();
    const int screenWidth = m_screenWidth > 0 ? m_screenWidth : QGuiApplication::primaryScreen()->geometry().width();
    if (subX + m_submenu->width() > screenWidth) {
        subX -= m_submenu->width() + m_entrySize.width(); // no room on the right: open to the left
    }
    m_submenu->move(subX, subY);
    const int parentId = entry.id;
    connect(m_submenu.get(), &SkinSubmenu::chosen, this,
            [this, parentId](int indices, int subId) { emit chosen(indices, parentId * 65536 + subId); });
    m_submenu->show();
}

void SkinMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), m_pairA[0]);
}

} // namespace oblen
