#include "controls/SkinSlider.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

class Sliders : public ::testing::Test {
  protected:
    Sliders() : m_thumb(10, 16, QImage::Format_ARGB32) { m_thumb.fill(Qt::cyan); }

    QImage m_thumb;
};

TEST_F(Sliders, ClicksOnTheBarRoundToTheNearestStepAndNotifyTwice) {
    SkinSlider bar(Qt::Horizontal, 7, m_thumb, QImage(), nullptr);
    bar.resize(100, 16);
    bar.setRange(1, 10);
    QSignalSpy values(&bar, &SkinSlider::valueChosen);
    const std::pair<int, int> cases[] = {{4, 1}, {6, 2}, {99, 10}};
    for (const auto& [x, expected] : cases) {
        values.clear();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(x, 8));
        EXPECT_EQ(bar.value(), expected) << x;
        ASSERT_EQ(values.count(), 2) << "press and release";
        EXPECT_EQ(values.at(1).at(0).toInt(), expected);
        EXPECT_EQ(values.at(1).at(1).toInt(), 7) << "the bar's identifier";
    }
}

TEST_F(Sliders, DraggingTheThumbToEitherEnd) {
    SkinSlider bar(Qt::Vertical, 3, m_thumb, QImage(), nullptr);
    bar.resize(10, 200);
    bar.setRange(1, 92);
    bar.setValue(0);
    EXPECT_EQ(bar.value(), 1) << "outside the range: the minimum";
    QSignalSpy values(&bar, &SkinSlider::valueChosen);
    QSignalSpy moves(&bar, &SkinSlider::sliderMoved);
    SkinSliderThumb* thumb = bar.thumb();
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(thumb, QPoint(5, 400));
    EXPECT_EQ(bar.value(), 1) << "the value waits for the release";
    EXPECT_EQ(values.count(), 0);
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last().at(0).toInt(), 92) << "where the thumb would set it";
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(5, 400));
    EXPECT_EQ(thumb->y(), 200 - 16) << "stopped at the track's end";
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 92);
    EXPECT_EQ(values.at(0).at(1).toInt(), 3);
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(thumb, QPoint(5, -400));
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(5, -400));
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(values.count(), 2);
}

// The pages store what the user sets and only that: showing a stored setting must not look
// like a change.
TEST_F(Sliders, ValuesSetByCodeAreNotTheUsers) {
    SkinSlider bar(Qt::Horizontal, 1, m_thumb, QImage(), nullptr);
    bar.resize(100, 16);
    QSignalSpy chosen(&bar, &SkinSlider::valueChosen);
    QSignalSpy changed(&bar, &SkinSlider::valueChanged);
    bar.setRange(1, 20);
    bar.setValue(12);
    EXPECT_EQ(bar.value(), 12);
    bar.setValue(21);
    EXPECT_EQ(bar.value(), 1) << "above the range: the minimum, not the maximum";
    bar.setValue(20);
    bar.setRange(1, 4);
    EXPECT_EQ(bar.value(), 1) << "a value the new range leaves out: the minimum";
    bar.setValue(3);
    bar.setRange(1, 10);
    EXPECT_EQ(bar.value(), 3) << "a value inside the new range stays";
    EXPECT_EQ(bar.thumb()->x(), (100 - 10) * 2 / 9);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_FALSE(changed.isEmpty());
}

// Every key moves the thumb the way it points, and reports like a drag does.
TEST_F(Sliders, KeysAndTheWheelMoveByStepsAsTheUser) {
    struct Case {
        const char* name;
        Qt::Orientation orientation;
        int key; // 0: one notch of the wheel away from the user
        int from;
        int expected;
    };
    const Case cases[] = {
        {"Right", Qt::Horizontal, Qt::Key_Right, 5, 6},
        {"Left", Qt::Horizontal, Qt::Key_Left, 5, 4},
        {"Up on a vertical slider moves the thumb up", Qt::Vertical, Qt::Key_Up, 5, 4},
        {"Down on a vertical slider", Qt::Vertical, Qt::Key_Down, 5, 6},
        {"Page Down", Qt::Vertical, Qt::Key_PageDown, 5, 15},
        {"Page Up", Qt::Horizontal, Qt::Key_PageUp, 5, 15},
        {"Home", Qt::Horizontal, Qt::Key_Home, 5, 1},
        {"End", Qt::Vertical, Qt::Key_End, 5, 92},
        {"Wheel up on a horizontal slider", Qt::Horizontal, 0, 5, 8},
        {"Wheel up on a vertical slider moves the thumb up", Qt::Vertical, 0, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinSlider bar(c.orientation, 9, m_thumb, QImage(), nullptr);
        bar.resize(c.orientation == Qt::Horizontal ? QSize(200, 16) : QSize(10, 200));
        bar.setRange(1, 92);
        bar.setValue(c.from);
        QSignalSpy values(&bar, &SkinSlider::valueChosen);
        if (c.key) {
            QTest::keyClick(&bar, static_cast<Qt::Key>(c.key));
        } else {
            QWheelEvent wheel(QPointF(5, 5), bar.mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(&bar, &wheel);
        }
        EXPECT_EQ(bar.value(), c.expected);
        ASSERT_EQ(values.count(), 1);
        EXPECT_EQ(values.at(0).at(0).toInt(), c.expected);
        EXPECT_EQ(values.at(0).at(1).toInt(), 9);
        const int edge = c.orientation == Qt::Horizontal ? bar.thumb()->x() : bar.thumb()->y();
        EXPECT_EQ(edge, (200 - bar.thumb()->length()) * (c.expected - 1) / 91) << "the thumb";
    }
}

TEST_F(Sliders, AKeyAtTheEndChangesNothingAndReportsNothing) {
    SkinSlider bar(Qt::Horizontal, 1, m_thumb, QImage(), nullptr);
    bar.resize(100, 16);
    bar.setRange(1, 4);
    bar.setValue(4);
    QSignalSpy values(&bar, &SkinSlider::valueChosen);
    QTest::keyClick(&bar, Qt::Key_Right);
    QTest::keyClick(&bar, Qt::Key_End);
    EXPECT_EQ(bar.value(), 4);
    EXPECT_EQ(values.count(), 0);
}

TEST_F(Sliders, ADisabledSliderWithoutADisabledPictureShowsTheThumb) {
    SkinSlider bar(Qt::Horizontal, 1, m_thumb, QImage(), nullptr);
    bar.resize(100, 16);
    bar.setRange(1, 4);
    bar.setValue(4);
    bar.setEnabled(false);
    EXPECT_EQ(bar.thumb()->x(), 90);
    EXPECT_EQ(bar.grab().toImage().pixelColor(95, 8), QColor(Qt::cyan));
}

} // namespace
} // namespace oblen
