#include "controls/SkinMenu.h"

#include "controls/SkinAccessibility.h"
#include "controls/WindowShape.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace oblen {
namespace {

bool usesPairB(int index) {
    return index == 7 || index == 8 || index == 9 || index == 10 || index == 12 || index == 14;
}

} // namespace

SkinMenu::SkinMenu(QWidget* owner) : QWidget(owner, Qt::Popup) {
    installSkinAccessibility();
    setMouseTracking(true); // the pointer over the sub-menu comes here without a button held
}

SkinMenu::~SkinMenu() {
    closeSubmenu();
}

void SkinMenu::setEntryPictures(const QString& normalA, const QString& hoverA,
                                const QString& normalB, const QString& hoverB) {
    m_pairA[0] = loadPicture(normalA);
    m_pairA[1] = loadPicture(hoverA);
    m_pairB[0] = loadPicture(normalB);
    m_pairB[1] = loadPicture(hoverB);
}

void SkinMenu::setSubmenuPictures(const QString& normal, const QString& hover,
                                  const QString& pressed, const QString& disabled) {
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
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleRole(QAccessible::MenuItem);
        connect(button, &SkinButton::clicked, this, [this, index] {
            const Entry& entry = m_entries[static_cast<std::size_t>(index)];
            if (entry.subEntries.empty()) {
                choose(index * 65536, entry.id * 65536);
            }
        });
        connect(button, &SkinButton::pointerMoved, this, [this, index] { pointerOver(index); });
        button->show();
        m_buttons.push_back(button);
    }
    show();
}

// The sub-menu is freed later: this may run inside a click on one of its entries.
void SkinMenu::closeSubmenu() {
    if (m_submenu) {
        m_submenu->hide();
        m_submenu->deleteLater();
        m_submenu = nullptr;
    }
}

void SkinMenu::pointerOver(int index) {
    m_cursor.set(index);
    if (m_submenu && m_submenu->parentIndex() != index) {
        closeSubmenu();
    }
    if (!m_submenu && !m_entries[static_cast<std::size_t>(index)].subEntries.empty()) {
        showSubmenu(index);
    }
}

void SkinMenu::showSubmenu(int index) {
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    m_submenu = new SkinSubmenu(index, entry.subEntries, m_submenuPictures, this);
    int subX = x() + m_entrySize.width() + 20;
    const int subY = y() + index * m_entrySize.height();
    const int screenWidth =
        m_screenWidth > 0 ? m_screenWidth : QGuiApplication::primaryScreen()->geometry().width();
    if (subX + m_submenu->width() > screenWidth) {
        subX -= m_submenu->width() + m_entrySize.width(); // no room on the right: open left
    }
    m_submenu->move(subX, subY);
    const int parentId = entry.id;
    connect(m_submenu, &SkinSubmenu::chosen, this, [this, parentId](int indices, int subId) {
        choose(indices, parentId * 65536 + subId);
    });
    m_submenu->show();
}

SkinSubmenu* SkinMenu::keyboardSubmenu() const {
    return m_submenu && m_submenu->cursor().current() >= 0 ? m_submenu : nullptr;
}

// Enter on an entry: a plain one is chosen, one with a sub-menu opens it at its first entry.
void SkinMenu::activateCurrent() {
    const int index = m_cursor.current();
    if (index < 0) {
        return;
    }
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (entry.subEntries.empty()) {
        choose(index * 65536, entry.id * 65536);
        return;
    }
    if (!m_submenu) {
        showSubmenu(index);
    }
    m_submenu->cursor().set(0);
}

void SkinMenu::choose(int indices, int ids) {
    const QPointer<SkinMenu> alive(this);
    emit chosen(indices, ids);
    if (alive) {
        close();
    }
}

void SkinMenu::keyPressEvent(QKeyEvent* event) {
    SkinSubmenu* sub = keyboardSubmenu();
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int delta = event->key() == Qt::Key_Down ? 1 : -1;
        if (sub) {
            sub->cursor().step(delta);
            break;
        }
        m_cursor.step(delta);
        if (m_submenu && m_submenu->parentIndex() != m_cursor.current()) {
            closeSubmenu();
        }
        break;
    }
    case Qt::Key_Right:
        if (!sub && m_cursor.current() >= 0 &&
            !m_entries[static_cast<std::size_t>(m_cursor.current())].subEntries.empty()) {
            activateCurrent();
        }
        break;
    case Qt::Key_Left:
        closeSubmenu();
        break;
    case Qt::Key_Escape:
        if (sub) {
            closeSubmenu();
        } else {
            close();
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (sub) {
            sub->chooseCurrent();
        } else {
            activateCurrent();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

// While the menu is open every pointer event comes to it, also those over its sub-menu, which
// is a window of its own: hand those on to the sub-menu's entry under the pointer. A release
// goes to whatever took the press.
bool SkinMenu::forwardToSubmenu(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    QWidget* target = nullptr;
    if (event->type() == QEvent::MouseButtonRelease && m_submenuPress) {
        target = m_submenuPress;
        m_submenuPress = nullptr;
    } else if (m_submenu && m_submenu->isVisible() && m_submenu->geometry().contains(global)) {
        target = m_submenu->childAt(m_submenu->mapFromGlobal(global));
        if (!target) {
            target = m_submenu;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            m_submenuPress = target;
        }
    }
    if (!target) {
        return false;
    }
    QMouseEvent handedOn(event->type(), target->mapFromGlobal(event->globalPosition()),
                         event->globalPosition(), event->button(), event->buttons(),
                         event->modifiers());
    QCoreApplication::sendEvent(target, &handedOn);
    return true;
}

void SkinMenu::mousePressEvent(QMouseEvent* event) {
    if (!forwardToSubmenu(event)) {
        QWidget::mousePressEvent(event); // a press outside closes the menu
    }
}

void SkinMenu::mouseMoveEvent(QMouseEvent* event) {
    if (!forwardToSubmenu(event)) {
        QWidget::mouseMoveEvent(event);
    }
}

void SkinMenu::mouseReleaseEvent(QMouseEvent* event) {
    if (!forwardToSubmenu(event)) {
        QWidget::mouseReleaseEvent(event);
    }
}

void SkinMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), m_pairA[0]);
}

void SkinMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QAccessibleEvent opened(this, QAccessible::PopupMenuStart);
    QAccessible::updateAccessibility(&opened);
}

void SkinMenu::hideEvent(QHideEvent* event) {
    closeSubmenu();
    QAccessibleEvent closedEvent(this, QAccessible::PopupMenuEnd);
    QAccessible::updateAccessibility(&closedEvent);
    QWidget::hideEvent(event);
    emit closed();
}

} // namespace oblen

#include "moc_SkinMenu.cpp"
