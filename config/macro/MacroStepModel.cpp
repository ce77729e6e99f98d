#include "config/macro/MacroStepModel.h"

namespace oblen {
namespace {

MacroStepModel::Mark markOf(const MacroEvent& step) {
    if (step.isDelay()) {
        return MacroStepModel::Mark::None;
    }
    return step.pressed() ? MacroStepModel::Mark::Pressed : MacroStepModel::Mark::Released;
}

QString orPlain(const QString& pattern) {
    const QString name = QStringLiteral("%1");
    return pattern.contains(name) ? pattern : name;
}

} // namespace

MacroStepModel::MacroStepModel(MacroSteps& steps, StepNamer name, QObject* parent)
    : QAbstractListModel(parent), m_steps(steps), m_name(std::move(name)) {
    m_steps.setListener(this);
}

MacroStepModel::~MacroStepModel() {
    m_steps.setListener(nullptr);
}

void MacroStepModel::setSpokenMarks(const QString& pressed, const QString& released) {
    m_pressed = orPlain(pressed);
    m_released = orPlain(released);
}

int MacroStepModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_steps.count();
}

const MacroEvent* MacroStepModel::stepAt(const QModelIndex& index) const {
    if (!index.isValid() || index.parent().isValid() || index.row() >= m_steps.count()) {
        return nullptr;
    }
    return &m_steps.steps()[static_cast<std::size_t>(index.row())];
}

QVariant MacroStepModel::data(const QModelIndex& index, int role) const {
    const MacroEvent* step = stepAt(index);
    if (step == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return step->isDelay() ? QString::number(step->delayLengthMs()) : m_name(*step);
    case Qt::EditRole:
        return step->isDelay() ? QVariant(step->delayLengthMs()) : QVariant();
    case Qt::AccessibleTextRole:
        return spokenText(*step);
    case StepRole:
        return QVariant::fromValue(*step);
    case MarkRole:
        return QVariant::fromValue(markOf(*step));
    case IndentRole:
        return QVariant::fromValue(step->isDelay() ? Indent::Delay : Indent::Name);
    default:
        return {};
    }
}

QString MacroStepModel::spokenText(const MacroEvent& step) const {
    switch (markOf(step)) {
    case Mark::Pressed:
        return m_pressed.arg(m_name(step));
    case Mark::Released:
        return m_released.arg(m_name(step));
    default:
        return QString::number(step.delayLengthMs());
    }
}

Qt::ItemFlags MacroStepModel::flags(const QModelIndex& index) const {
    const MacroEvent* step = stepAt(index);
    if (step == nullptr) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return step->isDelay() ? flags | Qt::ItemIsEditable : flags;
}

bool MacroStepModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    bool number = false;
    const int delayMs = value.toInt(&number);
    if (role != Qt::EditRole || stepAt(index) == nullptr || !number ||
        !m_steps.setDelay(index.row(), delayMs)) {
        return false;
    }
    emit delayEdited(index.row());
    return true;
}

void MacroStepModel::select(int row) {
    if (!m_changing) {
        m_steps.select(row);
    }
}

void MacroStepModel::changing(Change change, int index) {
    m_changing = true;
    switch (change) {
    case Change::Reset:
        beginResetModel();
        break;
    case Change::Insert:
        beginInsertRows({}, index, index);
        break;
    case Change::Remove:
        beginRemoveRows({}, index, index);
        break;
    case Change::SwapDown:
        // The lower step moves up above the other.
        beginMoveRows({}, index + 1, index + 1, {}, index);
        break;
    }
}

void MacroStepModel::changed(Change change, int) {
    switch (change) {
    case Change::Reset:
        endResetModel();
        break;
    case Change::Insert:
        endInsertRows();
        break;
    case Change::Remove:
        endRemoveRows();
        break;
    case Change::SwapDown:
        endMoveRows();
        break;
    }
    m_changing = false;
}

void MacroStepModel::stepChanged(int index) {
    const QModelIndex changedRow = this->index(index);
    emit dataChanged(changedRow, changedRow);
}

void MacroStepModel::selectionChanged(int index) {
    emit selectedChanged(index);
}

} // namespace oblen

#include "moc_MacroStepModel.cpp"
