#pragma once

#include "controls/FocusMark.h"

#include <QColor>
#include <QLineEdit>

namespace oblen {

// The coloured edit field of the skinned windows: its own text and background colour, an
// optional border, and notifications of focus changes and (when asked for) released keys.
// A screen reader names it by its buddy label or accessible name.
class SkinLineEdit : public QLineEdit {
    Q_OBJECT

  public:
    enum FocusChange { kFocusGained = 1, kFocusLost = 2 };

    explicit SkinLineEdit(QWidget* parent = nullptr);

    void setColors(QColor text, QColor back);
    void setBorder(bool on);
    void setNotifyKeyUp(bool on) { m_notifyKeyUp = on; }

    // The virtual key of a Qt key, for the keys a number or name field sees; 0 for others.
    static int virtualKeyOf(int qtKey);

  signals:
    void keyReleased(int virtualKey);
    void focusChanged(int change);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void applyStyle();

    QColor m_text = Qt::white;
    QColor m_back = Qt::black;
    bool m_border = false;
    bool m_notifyKeyUp = false;
    FocusMark m_focusMark;
};

} // namespace oblen
