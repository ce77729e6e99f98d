#include "controls/SkinListBox.h"

#include "controls/SkinListDelegate.h"
#include "controls/WindowShape.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStringListModel>

namespace oblen {

SkinListBox::SkinListBox(QWidget* parent) : QListView(parent), m_lines(new QStringListModel(this)) {
    setItemDelegate(new SkinListDelegate(this));
    setModel(m_lines);
    setSelectionMode(SingleSelection);
    // Lines are edited only where a list asks for it, by its own means.
    setEditTriggers(NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setUniformItemSizes(true);
    viewport()->setAutoFillBackground(true);
    applyBackground();
}

void SkinListBox::setModel(QAbstractItemModel* model) {
    // The view keeps the selection of the model it showed before; that one speaks no more.
    if (QItemSelectionModel* before = selectionModel()) {
        before->disconnect(this);
    }
    QListView::setModel(model);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
}

void SkinListBox::loadBackground(const std::filesystem::path& installFolder) {
    const auto folder = installFolder / "images" / "0409" / "background";
    m_pattern = loadPicture(QString::fromStdString((folder / "macrolist-back.bmp").string()));
    applyBackground();
}

void SkinListBox::setLines(const QStringList& lines) {
    if (model() != m_lines) {
        setModel(m_lines);
    }
    m_lines->setStringList(lines);
}

int SkinListBox::count() const {
    return model()->rowCount();
}

void SkinListBox::setCurrentRow(int row) {
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

QString SkinListBox::lineText(int row) const {
    return model()->index(row, 0).data().toString();
}

QRect SkinListBox::lineRect(int row) const {
    return visualRect(model()->index(row, 0));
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
    QListView::changeEvent(event);
}

void SkinListBox::setTextColors(QColor text, QColor selectedText) {
    m_text = text;
    m_selectedText = selectedText;
    viewport()->update();
}

std::optional<QColor> SkinListBox::lineHighlight(QStyle::State state) const {
    const bool lit =
        m_selectionStyle ? (state & QStyle::State_Selected) : (state & QStyle::State_MouseOver);
    return lit ? std::optional(m_highlight) : std::nullopt;
}

QColor SkinListBox::lineTextColor(QStyle::State state) const {
    if (!isEnabled()) {
        return Qt::gray;
    }
    return (state & QStyle::State_Selected) && hasFocus() ? m_selectedText : m_text;
}

void SkinListBox::commitEdit() {
    QWidget* editor = indexWidget(currentIndex());
    if (editing() && editor != nullptr) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void SkinListBox::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (m_focusMark.shownOn(*this)) {
        QPainter painter(viewport());
        FocusMark::paint(painter, viewport()->rect());
    }
}

void SkinListBox::focusInEvent(QFocusEvent* event) {
    m_focusMark.focusGained(event->reason());
    QListView::focusInEvent(event);
    viewport()->update();
}

void SkinListBox::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    viewport()->update();
}

void SkinListBox::mousePressEvent(QMouseEvent* event) {
    if (m_locked) {
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QListView::mousePressEvent(event);
        return;
    }
    if (currentRow() < 0) {
        return; // a list without a selection ignores the click, as it always has
    }
    commitEdit();
    const int row = rowAt(event->position().toPoint());
    if (row >= 0) {
        setCurrentRow(row);
        if (m_notifyClicks) {
            emit leftClicked(row);
        }
    }
}

void SkinListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_locked || !(editTriggers() & DoubleClicked)) {
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        return;
    }
    setCurrentRow(index.row());
    edit(index, DoubleClicked, event);
}

void SkinListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (m_locked) {
        return;
    }
    if (event->button() == Qt::RightButton && !m_rightClicksOff) {
        const int row = rowAt(event->position().toPoint());
        if (row >= 0) {
            setCurrentRow(row);
            emit rightClicked(row);
        }
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void SkinListBox::keyPressEvent(QKeyEvent* event) {
    m_focusMark.keyUsed();
    viewport()->update();
    if (m_keyboardAllowed) {
        QListView::keyPressEvent(event);
    }
}

void SkinListBox::keyReleaseEvent(QKeyEvent* event) {
    if (m_keyboardAllowed) {
        QListView::keyReleaseEvent(event);
    }
}

} // namespace oblen

#include "moc_SkinListBox.cpp"
