#include "controls/SkinListDelegate.h"

#include "controls/SkinFont.h"
#include "controls/SkinListBox.h"

#include <QPainter>

namespace oblen {

SkinListDelegate::SkinListDelegate(SkinListBox* list) : QStyledItemDelegate(list), m_list(list) {}

QSize SkinListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {m_list->viewport()->width(), SkinListBox::kItemHeight};
}

void SkinListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QColor text = paintLine(painter, option);
    drawText(painter, option.rect, option.rect.left() + kTextLeft, text, index.data().toString());
}

QColor SkinListDelegate::paintLine(QPainter* painter, const QStyleOptionViewItem& option) const {
    if (const auto highlight = m_list->lineHighlight(option.state)) {
        painter->fillRect(option.rect, *highlight);
    }
    return m_list->lineTextColor(option.state);
}

void SkinListDelegate::drawText(QPainter* painter, const QRect& line, int left, QColor colour,
                                const QString& text) {
    painter->setFont(skinFont(14, QFont::Normal));
    painter->setPen(colour);
    painter->drawText(QRect(left, line.top(), line.right() - left, line.height()),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace oblen
