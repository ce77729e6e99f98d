#pragma once

#include "controls/MenuCursor.h"
#include "controls/SkinButton.h"
#include "controls/SkinSubmenu.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace oblen {

// The picture popup menu: up to 20 entries, each a skinned button, some opening a sub-menu
// when the pointer comes over them. While open it holds the keyboard and the pointer: Up and
// Down move between entries, Right (or Enter) opens an entry's sub-menu and Left or Escape
// closes it again, Enter or Space chooses, Escape or a click outside closes the menu.
//
// Choosing an entry emits chosen, then closes the menu; every close emits closed. The owner
// may also close it by destroying it; from a slot of chosen or closed, with deleteLater.
class SkinMenu : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kMaxEntries = 20;

    explicit SkinMenu(QWidget* owner = nullptr);
    ~SkinMenu() override;

    // Entry pictures: pair A and pair B (normal, hover); entries 7, 8, 9, 10, 12 and 14 use
    // pair B. Sub-menu pictures: normal, hover, pressed, disabled.
    void setEntryPictures(const QString& normalA, const QString& hoverA, const QString& normalB,
                          const QString& hoverB);
    void setSubmenuPictures(const QString& normal, const QString& hover, const QString& pressed,
                            const QString& disabled);
    void addEntry(const QString& text, int id);
    void addSubEntry(int entryIndex, const QString& text, int id);
    // Builds the entry buttons at x, y (screen coordinates) and shows the menu.
    void open(int x, int y);

    SkinButton* entryButton(int index) const {
        return m_buttons.at(static_cast<std::size_t>(index));
    }
    // The entry the pointer or the keyboard is on, -1 for none.
    int currentEntry() const { return m_cursor.current(); }
    SkinSubmenu* openSubmenu() const { return m_submenu; }
    // The width sub-menus must stay inside; the screen's, unless a test sets another.
    void setScreenWidth(int width) { m_screenWidth = width; }

  signals:
    // An entry was chosen: entry index * 65536 (+ sub-entry index), and entry id * 65536
    // (+ sub-entry id).
    void chosen(int indices, int ids);
    void closed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    struct Entry {
        QString text;
        int id;
        std::vector<SkinSubmenu::SubEntry> subEntries;
    };

    void pointerOver(int index);
    void showSubmenu(int index);
    void closeSubmenu();
    // The sub-menu the keyboard is in: open and with a current sub-entry.
    SkinSubmenu* keyboardSubmenu() const;
    void activateCurrent();
    void choose(int indices, int ids);
    bool forwardToSubmenu(QMouseEvent* event);

    QImage m_pairA[2];
    QImage m_pairB[2];
    QImage m_submenuPictures[4];
    std::vector<Entry> m_entries;
    std::vector<SkinButton*> m_buttons;
    MenuCursor m_cursor{m_buttons};
    SkinSubmenu* m_submenu = nullptr;
    QPointer<QWidget> m_submenuPress; // what a press in the sub-menu went to, for its release
    QSize m_entrySize;
    int m_screenWidth = 0;
};

} // namespace oblen
