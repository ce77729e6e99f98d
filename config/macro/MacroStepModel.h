#pragma once

#include "config/macro/MacroSteps.h"

#include <QAbstractListModel>
#include <QString>
#include <functional>

namespace oblen {

// The steps of a MacroSteps as a list model: one row a step, in order, following every change
// to the steps as it is made (whoever makes it: the step buttons, a recording, a load). A delay
// row is edited in place, in milliseconds.
//
//   MacroStepModel model(steps, [&](const MacroEvent& step) { return keyName(step); });
//   view.setModel(&model);
class MacroStepModel : public QAbstractListModel, private MacroStepsListener {
    Q_OBJECT

  public:
    // The arrow shown before a key or mouse-button step.
    enum class Mark { None, Pressed, Released };
    // Where a row's text starts: after the arrow, or in the delays' column.
    enum class Indent { Name, Delay };
    enum Role {
        StepRole = Qt::UserRole, // the MacroEvent
        MarkRole,
        IndentRole,
    };
    // The name of a key or mouse-button step, as the list shows it.
    using StepNamer = std::function<QString(const MacroEvent&)>;

    MacroStepModel(MacroSteps& steps, StepNamer name, QObject* parent = nullptr);
    ~MacroStepModel() override;

    // What a screen reader says for a pressed and a released step, "%1" standing for its name;
    // without "%1", the name alone.
    void setSpokenMarks(const QString& pressed, const QString& released);

    // Display: the step's name or the delay in milliseconds. Edit: a delay in milliseconds.
    // AccessibleText: the name with how the key goes, or the delay.
    QVariant data(const QModelIndex& index, int role) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A delay's new length in milliseconds; stored as MacroSteps::setDelay stores it.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The step a view selects, unless it does so because rows are going or coming.
    void select(int row);

  signals:
    // A delay was edited in place.
    void delayEdited(int row);
    // The steps' selection moved; a view shows it as its current row (-1 for none).
    void selectedChanged(int row);

  private:
    void changing(Change change, int index) override;
    void changed(Change change, int index) override;
    void stepChanged(int index) override;
    void selectionChanged(int index) override;

    const MacroEvent* stepAt(const QModelIndex& index) const;
    QString spokenText(const MacroEvent& step) const;

    MacroSteps& m_steps;
    StepNamer m_name;
    QString m_pressed = QStringLiteral("%1");
    QString m_released = QStringLiteral("%1");
    bool m_changing = false;
};

} // namespace oblen
