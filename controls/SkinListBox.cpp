#include "controls/SkinListBox.h"

#include "controls/SkinFont.h"

#include "controls/AccessibleNames.h"
#include "controls/WindowShape.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace oblen {

// Draws a line: highlight, mark, text, as the skin wants it.
class ListBoxDelegate : public QStyledItemDelegate {
  public:
    explicit ListBoxDelegate(SkinListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {m_list->viewport()->width(), SkinListBox::kItemHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect line = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const bool underPointer = option.state & QStyle::State_MouseOver;
        if (m_list->m_selectionStyle ? selected : underPointer) {
            painter->fillRect(line, m_list->m_highlight);
        }
        QColor text = m_list->m_text;
        if (!m_list->isEnabled()) {
            text = Qt::gray;
        } else if (selected && m_list->hasFocus()) {
            text = m_list->m_selectedText;
        }
        const int data = index.data(Qt::UserRole).toInt();
        int textLeft = line.left() + (m_list->m_noMarkIndent ? 0 : 8);
        const QImage* mark = data == SkinListBox::kPressMark     ? &m_list->m_pressMark
                             : data == SkinListBox::kReleaseMark ? &m_list->m_releaseMark
                                                                 : nullptr;
        if (data != 0) {
            if (mark && !mark->isNull()) {
                painter->drawImage(QRect(line.left() + 5, line.top() + 5, 7, 9), *mark);
            }
            textLeft = line.left() + 16 + (m_list->m_noMarkIndent ? 0 : 16);
        }
        painter->setFont(skinFont(14, QFont::Normal));
        painter->setPen(text);
        painter->drawText(QRect(textLeft, line.top(), line.right() - textLeft, line.height()),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data().toString());
    }

  private:
    SkinListBox* m_list;
};

// A line of the list; a screen reader hears it without the padding that places its text, and
// a marked line as a pressed or released key.
class ListBoxLine : public QListWidgetItem {
  public:
    using QListWidgetItem::QListWidgetItem;

    QVariant data(int role) const override {
        if (role != Qt::AccessibleTextRole) {
            return QListWidgetItem::data(role);
        }
        const QString text = QListWidgetItem::data(Qt::DisplayRole).toString().trimmed();
        const auto* list = static_cast<const SkinListBox*>(listWidget());
        switch (list ? QListWidgetItem::data(Qt::UserRole).toInt() : 0) {
        case SkinListBox::kPressMark:
            return list->m_pressedName.arg(text);
        case SkinListBox::kReleaseMark:
            return list->m_releasedName.arg(text);
        default:
            return text;
        }
    }
};

SkinListBox::SkinListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new ListBoxDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setUniformItemSizes(true);
    viewport()->setAutoFillBackground(true);
    applyBackground();
}

void SkinListBox::loadMarks(const std::filesystem::path& installFolder) {
    const auto folder = installFolder / "images" / "0409" / "background";
    m_pressMark = loadPicture(QString::fromStdString((folder / "423.png").string()));
    m_releaseMark = loadPicture(QString::fromStdString((folder / "424.png").string()));
    m_pattern = loadPicture(QString::fromStdString((folder / "macrolist-back.bmp").string()));
    applyBackground();
    const AccessibleNames names(installFolder);
    const QString step = QStringLiteral("%1");
    const auto orPlain = [&](const QString& name) { return name.contains(step) ? name : step; };
    m_pressedName = orPlain(names.pressedStep(step));
    m_releasedName = orPlain(names.releasedStep(step));
}

void SkinListBox::setNotifyClicks(bool on) {
    m_notifyClicks = on;
    applyBackground();
}

QBrush SkinListBox::backgroundBrush() const {
    if (!isEnabled()) {
        return palette().brush(QPalette::Disabled, QPalette::Button);
    }
    if (m_notifyClicks && !m_pattern.isNull()) {
        return QBrush(m_pattern);
    }
    return QColor(6, 6, 6);
}

void SkinListBox::applyBackground() {
    QPalette colours = viewport()->palette();
    const QBrush brush = backgroundBrush();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setBrush(group, QPalette::Base, brush);
        colours.setBrush(group, QPalette::Window, brush);
    }
    viewport()->setPalette(colours);
}

void SkinListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        applyBackground();
        viewport()->update();
    }
    QListWidget::changeEvent(event);
}

void SkinListBox::setTextColors(QColor text, QColor selectedText) {
    m_text = text;
    m_selectedText = selectedText;
    viewport()->update();
}

void SkinListBox::addLine(const QString& text, int data) {
    insertLine(count(), text, data);
}

void SkinListBox::insertLine(int index, const QString& text, int data) {
    auto* item = new ListBoxLine(text);
    item->setData(Qt::UserRole, data);
    insertItem(index, item);
}

int SkinListBox::itemData(int row) const {
    const QListWidgetItem* line = item(row);
    return line ? line->data(Qt::UserRole).toInt() : -1;
}

QString SkinListBox::numberLine(int value) {
    return QString(46, QLatin1Char(' ')) + QString::number(value);
}

void SkinListBox::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (m_focusMark.shownOn(*this)) {
        QPainter painter(viewport());
        FocusMark::paint(painter, viewport()->rect());
    }
}

void SkinListBox::focusInEvent(QFocusEvent* event) {
    m_focusMark.focusGained(event->reason());
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void SkinListBox::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void SkinListBox::mousePressEvent(QMouseEvent* event) {
    if (m_locked) {
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    const int before = currentRow();
    if (before < 0) {
        return; // a list without a selection ignores the click, as it always has
    }
    if (m_editor) {
        const int value = m_editor->text().toInt();
        finishEdit(value);
        emit numberEdited(value, before);
    }
    const int row = indexAt(event->position().toPoint()).row();
    if (row >= 0) {
        setCurrentRow(row);
        if (m_notifyClicks && itemData(row) != -1) {
            emit leftClicked(row, itemData(row));
        }
    }
}

void SkinListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_editable || m_locked) {
        return;
    }
    const int row = indexAt(event->position().toPoint()).row();
    if (row < 0) {
        return;
    }
    setCurrentRow(row);
    const int data = itemData(row);
    if (data != kPressMark && data != kReleaseMark && !m_editor) {
        startEdit(row);
    }
}

void SkinListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (m_locked) {
        return;
    }
    if (event->button() == Qt::RightButton && !m_rightClicksOff) {
        const int row = indexAt(event->position().toPoint()).row();
        if (row >= 0) {
            setCurrentRow(row);
            emit rightClicked(row, itemData(row));
        }
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

void SkinListBox::keyPressEvent(QKeyEvent* event) {
    m_focusMark.keyUsed();
    viewport()->update();
    if (m_keyboardAllowed) {
        QListWidget::keyPressEvent(event);
    }
}

void SkinListBox::keyReleaseEvent(QKeyEvent* event) {
    if (m_keyboardAllowed) {
        QListWidget::keyReleaseEvent(event);
    }
}

void SkinListBox::startEdit(int row) {
    const QString text = item(row)->text();
    m_editValue = text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
    m_editRow = row;
    item(row)->setText(QString());
    item(row)->setData(Qt::UserRole, 0);
    const QRect line = visualItemRect(item(row));
    m_editor = new QLineEdit(viewport());
    m_editor->setGeometry(line.left() + 145, line.top(), 55, line.height());
    m_editor->setValidator(new QIntValidator(0, 99999, m_editor));
    m_editor->setMaxLength(5);
    // The field sits on the list's dark background; its number must show there also when the
    // focus has gone elsewhere and nothing is selected.
    QPalette colours = m_editor->palette();
    colours.setColor(QPalette::Text, m_selectedText);
    m_editor->setPalette(colours);
    m_editor->setText(QString::number(m_editValue));
    m_editor->selectAll();
    m_editor->installEventFilter(this);
    m_editor->show();
    m_editor->setFocus();
}

void SkinListBox::finishEdit(int value) {
    if (QListWidgetItem* line = item(m_editRow)) {
        line->setText(numberLine(value));
        line->setData(Qt::UserRole, 0);
    }
    m_editRow = -1;
    m_editor->removeEventFilter(this);
    m_editor->deleteLater();
    m_editor = nullptr;
    viewport()->update();
}

bool SkinListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int row = m_editRow;
            const int value = m_editor->text().toInt();
            finishEdit(value);
            setCurrentRow(row);
            emit numberEdited(value, row);
            return true;
        }
        if (key == Qt::Key_Escape) {
            finishEdit(m_editValue);
            return true;
        }
    }
    return QListWidget::eventFilter(watched, event);
}

} // namespace oblen
