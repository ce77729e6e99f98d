#pragma once

#include <QStyledItemDelegate>

namespace oblen {

class SkinListBox;

// Paints a line of a SkinListBox as the skin wants it: the highlight, then the text in the
// skin's font and the list's colours. A list with more in its lines paints them with the same
// highlight, font and colours through paintLine and drawText.
class SkinListDelegate : public QStyledItemDelegate {
  public:
    static constexpr int kTextLeft = 8;

    explicit SkinListDelegate(SkinListBox* list);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  protected:
    // The line's highlight, when it is lit; gives the colour of its text.
    QColor paintLine(QPainter* painter, const QStyleOptionViewItem& option) const;
    // Text from left to the end of the line.
    static void drawText(QPainter* painter, const QRect& line, int left, QColor colour,
                         const QString& text);

    SkinListBox* list() const { return m_list; }

  private:
    SkinListBox* m_list;
};

} // namespace oblen
