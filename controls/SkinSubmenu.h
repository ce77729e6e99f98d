#pragma once

#include "controls/MenuCursor.h"
#include "controls/SkinButton.h"

#include <QImage>
#include <QWidget>
#include <vector>

namespace oblen {

// The one-level sub-menu of a picture menu: one entry button per sub-entry. It takes no input
// of its own: its menu holds the keyboard and the pointer while it is open and hands on what
// concerns the sub-menu.
class SkinSubmenu : public QWidget {
    Q_OBJECT

  public:
    struct SubEntry {
        QString text;
        int id;
    };

    // pictures: normal, hover, pressed, disabled; the sub-menu keeps copies of them.
    SkinSubmenu(int parentIndex, std::vector<SubEntry> entries, const QImage (&pictures)[4],
                QWidget* menu);

    int parentIndex() const { return m_parentIndex; }
    SkinButton* button(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
    MenuCursor& cursor() { return m_cursor; }
    // Chooses the current sub-entry, if there is one.
    void chooseCurrent();

  signals:
    // A sub-entry was chosen: parent index * 65536 + sub-entry index, and its id.
    void chosen(int indices, int id);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int m_parentIndex;
    std::vector<SubEntry> m_entries;
    QImage m_pictures[4];
    std::vector<SkinButton*> m_buttons;
    MenuCursor m_cursor{m_buttons};
};

} // namespace oblen
