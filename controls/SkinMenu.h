#pragma once

#include "SkinButton.h"
#include "SkinSubmenu.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

namespace oblen {

// The picture popup menu: up to 20 entries, each a skinned button, some opening a sub-menu
// when the pointer comes over them. The owner closes it by destroying it.
class SkinMenu : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kMaxEntries = 20;

    explicit SkinMenu(QWidget* owner = nullptr);
    ~SkinMenu() override;

    // Entry pictures: pair A and pair B (normal, hover); entries 7, 8, 9, 10, 12 and 14 use
    // pair B. Sub-menu pictures: normal, hover, pressed, disabled.
    void setEntryPictures(const QString& normalA, const QString& hoverA, const QString& normalB, const QString& hoverB);
    void setSubmenuPictures(const QString& normal, const QString& hover, const QString& pressed, const QString& disabled);
    void addEntry(const QString& text, int id);
    void addSubEntry(int entryIndex, const QString& text, int id);
    // Builds the entry buttons at x, y (screen coordinates) and shows the menu.
    void open(int x, int y);

    SkinButton* entryButton(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
    SkinSubmenu* openSubmenu() const { return m_submenu.get(); }
    // The width sub-menus must stay inside; the screen's, unless a test sets another.
    void setScreenWidth(int width) { m_screenWidth = width; }

  signals:
    // An entry was chosen (1281): entry index * 65536 (+ sub-entry index), and
    // entry id * 65536 (+ sub-entry id).
    void chosen(int indices, int ids);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Entry {
        QString text;
        int id;
        std::vector<SkinSubmenu::SubEntry> subEntries;
        bool submenuOpen = false;
    };

    void pointerOver(int index);
    void closeSubmenu();

    QImage m_pairA[2];
    QImage m_pairB[2];
    QImage m_submenuPictures[4];
    std::vector<Entry> m_entries;
    std::vector<SkinButton*> m_buttons;
    std::unique_ptr<SkinSubmenu> m_submenu;
    QSize m_entrySize;
    int m_screenWidth = 0;
};

} // namespace oblen
