#pragma once

#include "controls/FocusMark.h"
#include "controls/SkinLabel.h"

class QLineEdit;

namespace oblen {

// The DPI number under a stage, which also takes a typed number: a click on it, or Enter
// while it has the focus, opens an edit in its place. Enter (or leaving the edit) takes the
// number, Escape drops it. What the number becomes is the page's to decide.
class DpiNumber : public SkinLabel {
    Q_OBJECT

  public:
    explicit DpiNumber(QWidget* parent = nullptr);

    // The edit while it is open.
    QLineEdit* edit() const { return m_edit; }
    void openEdit();

  signals:
    void dpiTyped(int dpi);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Outcome { Take, Drop };
    void closeEdit(Outcome outcome);

    QLineEdit* m_edit = nullptr;
    FocusMark m_focusMark;
};

} // namespace oblen
