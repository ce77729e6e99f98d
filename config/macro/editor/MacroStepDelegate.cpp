#include "config/macro/editor/MacroStepDelegate.h"

#include "config/macro/MacroStepModel.h"
#include "controls/AccessibleNames.h"
#include "controls/SkinListBox.h"
#include "controls/WindowShape.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace oblen {

MacroStepDelegate::MacroStepDelegate(SkinListBox* list, const std::filesystem::path& installFolder)
    : SkinListDelegate(list) {
    const auto folder = installFolder / "images" / "0409" / "background";
    m_pressMark = loadPicture(QString::fromStdString((folder / "423.png").string()));
    m_releaseMark = loadPicture(QString::fromStdString((folder / "424.png").string()));
}

void MacroStepDelegate::showIn(SkinListBox& list, MacroStepModel& model,
                               const std::filesystem::path& installFolder) {
    const AccessibleNames names(installFolder);
    const QString step = QStringLiteral("%1");
    model.setSpokenMarks(names.pressedStep(step), names.releasedStep(step));
    list.setItemDelegate(new MacroStepDelegate(&list, installFolder));
    list.setModel(&model);
    list.setEditTriggers(QAbstractItemView::DoubleClicked);
}

void MacroStepDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QColor text = paintLine(painter, option);
    paintMark(painter, option.rect, index);
    if (list()->indexWidget(index) != nullptr) {
        return; // the field being edited shows the delay
    }
    const bool delay = index.data(MacroStepModel::IndentRole).value<MacroStepModel::Indent>() ==
                       MacroStepModel::Indent::Delay;
    drawText(painter, option.rect, option.rect.left() + (delay ? kDelayLeft : kNameLeft), text,
             index.data().toString());
}

void MacroStepDelegate::paintMark(QPainter* painter, const QRect& line,
                                  const QModelIndex& index) const {
    using Mark = MacroStepModel::Mark;
    const auto mark = index.data(MacroStepModel::MarkRole).value<Mark>();
    const QImage& picture = mark == Mark::Pressed ? m_pressMark : m_releaseMark;
    if (mark != Mark::None && !picture.isNull()) {
        painter->drawImage(QRect(line.topLeft() + kMarkAt, kMarkSize), picture);
    }
}

QWidget* MacroStepDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    auto* field = new QLineEdit(parent);
    field->setValidator(new QIntValidator(0, 99999, field));
    field->setMaxLength(kDelayDigits);
    // The field sits on the list's dark background; its number must show there also when the
    // focus has gone elsewhere and nothing is selected.
    QPalette colours = field->palette();
    colours.setColor(QPalette::Text, list()->selectedTextColor());
    field->setPalette(colours);
    return field;
}

void MacroStepDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* field = static_cast<QLineEdit*>(editor);
    field->setText(QString::number(index.data(Qt::EditRole).toInt()));
    field->selectAll();
}

void MacroStepDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    model->setData(index, static_cast<QLineEdit*>(editor)->text().toInt(), Qt::EditRole);
}

void MacroStepDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    editor->setGeometry(option.rect.left() + kDelayFieldLeft, option.rect.top(), kDelayFieldWidth,
                        option.rect.height());
}

bool MacroStepDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor == nullptr || event->type() != QEvent::KeyPress) {
        return false; // unlike Qt's own fields, this one stays open when the focus leaves
    }
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit commitData(editor);
        emit closeEditor(editor);
        return true;
    case Qt::Key_Escape:
        emit closeEditor(editor, RevertModelCache);
        return true;
    default:
        return false;
    }
}

} // namespace oblen
