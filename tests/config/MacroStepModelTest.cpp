// The step list's model: each change to the steps, whoever makes it, reaches a view as the
// rows that changed; and the rows give what the list paints and a screen reader says.
#include "config/macro/MacroStepModel.h"
#include "config/macro/MacroRecorder.h"
#include "tests/config/MacroStepValues.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using test::delay;
using test::press;
using test::release;

// A and B, one pressed inside the other.
const MacroEvent aDown = press(4), bDown = press(5), bUp = release(5), aUp = release(4);
const MacroEvent click = MacroEvent::buttonPress(1), unclick = MacroEvent::buttonRelease(1);

QString nameOf(const MacroEvent& step) {
    return step.isMouseButton() ? QStringLiteral("Left click")
                                : QString(QLatin1Char(static_cast<char>('A' + step.bytes[1] - 4)));
}

// The model over steps of its own, and what a view of it is told, one line a signal.
class StepModel : public ::testing::Test {
  protected:
    StepModel() {
        for (const MacroEvent& step : {aDown, bDown, bUp, aUp}) {
            m_steps.insert(m_steps.count(), step);
        }
        m_steps.select(0);
        const auto note = [this](QString line) { m_told << line; };
        QObject::connect(&m_model, &QAbstractItemModel::rowsInserted,
                         [note](const QModelIndex&, int first, int) {
                             note(QStringLiteral("inserted %1").arg(first));
                         });
        QObject::connect(&m_model, &QAbstractItemModel::rowsRemoved,
                         [note](const QModelIndex&, int first, int) {
                             note(QStringLiteral("removed %1").arg(first));
                         });
        QObject::connect(&m_model, &QAbstractItemModel::rowsMoved,
                         [note](const QModelIndex&, int first, int, const QModelIndex&, int to) {
                             note(QStringLiteral("moved %1 before %2").arg(first).arg(to));
                         });
        QObject::connect(&m_model, &QAbstractItemModel::dataChanged,
                         [note](const QModelIndex& first, const QModelIndex& last) {
                             note(QStringLiteral("changed %1-%2").arg(first.row()).arg(last.row()));
                         });
        QObject::connect(&m_model, &QAbstractItemModel::modelReset, [note] { note("reset"); });
        QObject::connect(&m_model, &MacroStepModel::selectedChanged,
                         [note](int row) { note(QStringLiteral("selected %1").arg(row)); });
        QObject::connect(&m_model, &MacroStepModel::delayEdited,
                         [note](int row) { note(QStringLiteral("delay edited %1").arg(row)); });
    }
    QVariant data(int row, int role) const { return m_model.index(row).data(role); }

    MacroSteps m_steps;
    MacroStepModel m_model{m_steps, nameOf};
    // Fails the test on any signal that does not match the rows before and after.
    QAbstractItemModelTester m_tester{&m_model,
                                      QAbstractItemModelTester::FailureReportingMode::Fatal};
    QStringList m_told;
};

TEST_F(StepModel, EachChangeToTheStepsIsToldAsTheRowsItChanges) {
    struct Case {
        const char* what;
        int selected;
        std::function<void(MacroSteps&)> change;
        QStringList told;
    };
    MacroBlock loaded{};
    std::copy(bDown.bytes.begin(), bDown.bytes.end(), loaded.begin());
    const Case cases[] = {
        {"delete", 1, [](MacroSteps& s) { s.deleteSelected(); }, {"removed 1", "selected 1"}},
        {"delete the last",
         3,
         [](MacroSteps& s) { s.deleteSelected(); },
         {"removed 3", "selected 2"}},
        {"up", 2, [](MacroSteps& s) { s.moveUp(); }, {"moved 2 before 1", "selected 1"}},
        {"down", 1, [](MacroSteps& s) { s.moveDown(); }, {"moved 2 before 1", "selected 2"}},
        {"up from the top", 0, [](MacroSteps& s) { s.moveUp(); }, {}},
        {"paste",
         2,
         [](MacroSteps& s) {
             s.copy();
             s.paste();
         },
         {"inserted 3", "selected 2"}},
        {"mouse click",
         3,
         [](MacroSteps& s) { s.mouseClick(1); },
         {"inserted 4", "selected 3", "inserted 5", "selected 3", "selected 5"}},
        {"a delay set", 0, [](MacroSteps& s) { s.setDelay(0, 50); }, {}},
        {"load", 2, [&](MacroSteps& s) { s.load(loaded); }, {"reset", "selected 0"}},
        {"clear", 2, [](MacroSteps& s) { s.clear(); }, {"reset", "selected -1"}},
        {"a recording in place of the steps",
         2,
         [](MacroSteps& s) {
             MacroRecorder recorder;
             recorder.start(MacroRecorder::Mode::Replace, {}, s);
             recorder.handle({65, 0}, KeyClock::time_point{}, s);
         },
         {"reset", "selected -1", "inserted 0", "selected -1", "selected 0"}},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.what);
        m_steps.clear();
        for (const MacroEvent& step : {aDown, bDown, bUp, aUp}) {
            m_steps.insert(m_steps.count(), step);
        }
        m_steps.select(x.selected);
        m_told.clear();
        x.change(m_steps);
        EXPECT_EQ(m_told, x.told);
        ASSERT_EQ(m_model.rowCount(), m_steps.count());
        for (int row = 0; row < m_steps.count(); ++row) {
            EXPECT_EQ(data(row, MacroStepModel::StepRole).value<MacroEvent>(),
                      m_steps.steps()[static_cast<std::size_t>(row)])
                << row;
        }
    }
}

TEST_F(StepModel, RowsGiveTheNameOrDelayTheArrowAndTheIndent) {
    using Mark = MacroStepModel::Mark;
    using Indent = MacroStepModel::Indent;
    m_steps.clear();
    for (const MacroEvent& step : {aDown, delay(4), aUp, click, unclick}) {
        m_steps.insert(m_steps.count(), step);
    }
    m_model.setSpokenMarks(QStringLiteral("%1, pressed"), QStringLiteral("%1 up"));
    struct Row {
        QString shown;
        QVariant edited;
        QString spoken;
        Mark mark;
        Indent indent;
        bool editable;
    };
    const Row rows[] = {
        {"A", {}, "A, pressed", Mark::Pressed, Indent::Name, false},
        {"40", 40, "40", Mark::None, Indent::Delay, true},
        {"A", {}, "A up", Mark::Released, Indent::Name, false},
        {"Left click", {}, "Left click, pressed", Mark::Pressed, Indent::Name, false},
        {"Left click", {}, "Left click up", Mark::Released, Indent::Name, false},
    };
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const Row& r = rows[row];
        EXPECT_EQ(data(row, Qt::DisplayRole).toString(), r.shown);
        EXPECT_EQ(data(row, Qt::EditRole), r.edited);
        EXPECT_EQ(data(row, Qt::AccessibleTextRole).toString(), r.spoken);
        EXPECT_EQ(data(row, MacroStepModel::MarkRole).value<Mark>(), r.mark);
        EXPECT_EQ(data(row, MacroStepModel::IndentRole).value<Indent>(), r.indent);
        EXPECT_EQ(m_model.flags(m_model.index(row)).testFlag(Qt::ItemIsEditable), r.editable);
    }
    m_model.setSpokenMarks(QStringLiteral("pressed"), QString());
    EXPECT_EQ(data(0, Qt::AccessibleTextRole).toString(), "A") << "a text without the name";
    EXPECT_FALSE(data(5, Qt::DisplayRole).isValid()) << "no such row";
}

TEST_F(StepModel, ADelayIsEditedInMillisecondsAndStoredInTens) {
    m_steps.insert(1, delay(7));
    m_told.clear();
    EXPECT_TRUE(m_model.setData(m_model.index(1), 1234, Qt::EditRole));
    EXPECT_EQ(m_steps.steps()[1], delay(123));
    EXPECT_EQ(data(1, Qt::DisplayRole).toString(), "1230") << "shown as stored";
    EXPECT_EQ(m_told, (QStringList{"changed 1-1", "delay edited 1"}));

    m_told.clear();
    EXPECT_FALSE(m_model.setData(m_model.index(0), 500, Qt::EditRole)) << "a key has no delay";
    EXPECT_FALSE(m_model.setData(m_model.index(1), 500, Qt::DisplayRole));
    EXPECT_FALSE(m_model.setData(m_model.index(1), "soon", Qt::EditRole));
    EXPECT_FALSE(m_model.setData(m_model.index(9), 500, Qt::EditRole));
    EXPECT_EQ(m_steps.steps()[1], delay(123));
    EXPECT_TRUE(m_told.isEmpty());
}

// A view moves its current row while rows go; that is no choice of the user's.
TEST_F(StepModel, AViewSelectsOnlyBetweenChanges) {
    m_steps.select(1);
    QObject::connect(&m_model, &QAbstractItemModel::rowsAboutToBeRemoved,
                     [this] { m_model.select(3); });
    m_steps.deleteSelected();
    EXPECT_EQ(m_steps.selected(), 1);
    m_model.select(2);
    EXPECT_EQ(m_steps.selected(), 2);
}

} // namespace
} // namespace oblen
