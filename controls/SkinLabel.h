#pragma once

#include <QColor>
#include <QLabel>

namespace oblen {

// A label drawn straight onto its parent's picture (no background of its own unless given
// one): plain text, wrapped at a word when too long for a line. A new text leaves no trace of
// the old: the parent repaints under it. A screen reader reads the text; given a control as
// its buddy, the label also names that control.
class SkinLabel : public QLabel {
    Q_OBJECT

  public:
    explicit SkinLabel(QWidget* parent = nullptr);

    void setTextColor(QColor colour);
    // An invalid colour (the default) keeps the label transparent.
    void setBackColor(QColor colour);
    // Arial of the given pixel height and weight (400 normal, 700 bold).
    void setFont(int height, int weight, bool italic = false);
    using QWidget::setFont;
};

} // namespace oblen
