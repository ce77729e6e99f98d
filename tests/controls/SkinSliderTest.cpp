#include "SkinSlider.h"
#include "TempDir.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

class Sliders : public ::testing::Test {
  protected:
    Sliders() {
        QImage thumb(10, 16, QImage::Format_ARGB32);
        thumb.fill(Qt::cyan);
        thumb.save(thumbPath());
    }
    QString thumbPath() const { return QString::fromStdString((m_dir / "thumb.png").string()); }

    test::TempDir m_dir;
};

TEST_F(Sliders, ClicksOnTheBarRoundToTheNearestStepAndNotifyTwice) {
    SkinSlider bar(Qt::Horizontal, 7, thumbPath(), QString(), nullptr);
    bar.resize(100, 16);
    bar.setRange(1, 10);
    QSignalSpy values(&bar, &SkinSlider::valueChanged);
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
    SkinSlider bar(Qt::Vertical, 3, thumbPath(), QString(), nullptr);
    bar.resize(10, 200);
    bar.setRange(1, 92);
    bar.setValue(0);
    EXPECT_EQ(bar.value(), 1) << "outside the range: the minimum";
    QSignalSpy values(&bar, &SkinSlider::valueChanged);
    SkinSliderThumb* thumb = bar.thumb();
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(thumb, QPoint(5, 400));
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(5, 400));
    EXPECT_EQ(thumb->y(), 200 - 16) << "stopped at the track's end";
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 92);
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(thumb, QPoint(5, -400));
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(5, -400));
    EXPECT_EQ(bar.value(), 1);
}

TEST_F(Sliders, ADisabledSliderWithoutADisabledPictureShowsTheThumb) {
    SkinSlider bar(Qt::Horizontal, 1, thumbPath(), QString(), nullptr);
    bar.resize(100, 16);
    bar.setRange(1, 4);
    bar.setValue(4);
    bar.setEnabled(false);
    EXPECT_EQ(bar.thumb()->x(), 90);
    EXPECT_EQ(bar.grab().toImage().pixelColor(95, 8), QColor(Qt::cyan));
}

} // namespace
} // namespace oblen
