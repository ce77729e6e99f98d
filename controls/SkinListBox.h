#pragma once

#include "controls/FocusMark.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QListView>
#include <QStyle>
#include <filesystem>
#include <optional>

class QStringListModel;

namespace oblen {

// A dark list on the skin: its lines in the skin's colours and font, the selected (or pointed
// at) line lit, the patterned background of a list that reports clicks, the keyboard focus
// mark, and a lock that keeps clicks out while the list only shows. It shows lines of text of
// its own (setLines), or another model's rows, painted by a SkinListDelegate.
class SkinListBox : public QListView {
    Q_OBJECT

  public:
    static constexpr int kItemHeight = 23;

    explicit SkinListBox(QWidget* parent = nullptr);

    // The pattern of a list that reports clicks, from the skin.
    void loadBackground(const std::filesystem::path& installFolder);
    // The list's own lines, in place of the rows it showed; none is current.
    void setLines(const QStringList& lines);

    int count() const;
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int row);
    QString lineText(int row) const;
    QRect lineRect(int row) const;

    void setSelectionStyle(bool on) { m_selectionStyle = on; }
    // A list that reports clicks also shows the patterned background.
    void setNotifyClicks(bool on);
    QBrush backgroundBrush() const;
    void setRightClicksOff(bool off) { m_rightClicksOff = off; }
    void setLocked(bool on) { m_locked = on; }
    void setKeyboardAllowed(bool on) { m_keyboardAllowed = on; }
    void setTextColors(QColor text, QColor selectedText);
    QColor selectedTextColor() const { return m_selectedText; }

    // How a line in the given state is painted: its highlight, if lit, and its text's colour.
    std::optional<QColor> lineHighlight(QStyle::State state) const;
    QColor lineTextColor(QStyle::State state) const;

    bool editing() const { return state() == EditingState; }
    // An edit in progress is committed, as Enter commits it.
    void commitEdit();

    void setModel(QAbstractItemModel* model) override;

  signals:
    void currentRowChanged(int row);
    void leftClicked(int row);
    void rightClicked(int row);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void applyBackground();
    int rowAt(const QPoint& point) const { return indexAt(point).row(); }

    QStringListModel* m_lines;
    QImage m_pattern;
    bool m_selectionStyle = false;
    bool m_notifyClicks = false;
    bool m_rightClicksOff = true;
    bool m_locked = false;
    bool m_keyboardAllowed = false;
    QColor m_text = QColor(0xC8, 0xC8, 0xC8);
    QColor m_selectedText = Qt::white;
    QColor m_highlight = QColor(200, 0, 0);
    FocusMark m_focusMark;
};

} // namespace oblen
