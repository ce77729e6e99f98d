#pragma once

#include "controls/FocusMark.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QListWidget>
#include <filesystem>

class QLineEdit;

namespace oblen {

// The dark list of the macro editor: marks for key presses and releases, notifications of
// clicks, and numbers (delays) edited in place on a double click. A screen reader hears each
// line without its padding, and a marked line as pressed or released.
class SkinListBox : public QListWidget {
    Q_OBJECT

  public:
    static constexpr int kPressMark = 138;
    static constexpr int kReleaseMark = 137;
    static constexpr int kItemHeight = 23;

    explicit SkinListBox(QWidget* parent = nullptr);

    // The press and release marks ("423.png", "424.png") and the pattern of a list that
    // reports clicks, from the skin, and what a screen reader says for the marks.
    void loadMarks(const std::filesystem::path& installFolder);
    void addLine(const QString& text, int itemData);
    void insertLine(int index, const QString& text, int itemData);
    int itemData(int row) const;

    void setSelectionStyle(bool on) { m_selectionStyle = on; }
    // A list that reports clicks also shows the patterned background.
    void setNotifyClicks(bool on);
    QBrush backgroundBrush() const;
    void setRightClicksOff(bool off) { m_rightClicksOff = off; }
    void setEditable(bool on) { m_editable = on; }
    void setLocked(bool on) { m_locked = on; }
    void setKeyboardAllowed(bool on) { m_keyboardAllowed = on; }
    void setNoMarkIndent(bool on) { m_noMarkIndent = on; }
    void setTextColors(QColor text, QColor selectedText);
    void setHighlightColor(QColor colour) { m_highlight = colour; }

    bool editing() const { return m_editor != nullptr; }
    QLineEdit* editor() const { return m_editor; }
    // A delay line as the editor shows it: 46 spaces, then the number.
    static QString numberLine(int value);

  signals:
    void leftClicked(int row, int itemData);
    // A number edited in place was committed: its value and line.
    void numberEdited(int value, int row);
    void rightClicked(int row, int itemData);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    friend class ListBoxDelegate;
    friend class ListBoxLine;
    void startEdit(int row);
    void finishEdit(int value);
    void applyBackground();

    QImage m_pressMark;
    QImage m_releaseMark;
    QImage m_pattern;
    QString m_pressedName = QStringLiteral("%1");
    QString m_releasedName = QStringLiteral("%1");
    bool m_selectionStyle = false;
    bool m_notifyClicks = false;
    bool m_rightClicksOff = true;
    bool m_editable = false;
    bool m_locked = false;
    bool m_keyboardAllowed = false;
    bool m_noMarkIndent = false;
    QColor m_text = QColor(0xC8, 0xC8, 0xC8);
    QColor m_selectedText = Qt::white;
    QColor m_highlight = QColor(200, 0, 0);
    QLineEdit* m_editor = nullptr;
    int m_editRow = -1;
    int m_editValue = 0;
    FocusMark m_focusMark;
};

} // namespace oblen
