#include "controls/WindowShape.h"
#include "agent/ProgressMarker.h"
#include "agent/ProgressWindow.h"
#include "tests/support/TempDir.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace oblen {
namespace {

QImage whiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(WindowShape, OnlyNonWhitePixelsBelongToTheWindow) {
    EXPECT_TRUE(regionFromImage(whiteImage(20, 10)).isEmpty()) << "all white: nothing shows";
    EXPECT_TRUE(regionFromImage(QImage()).isEmpty());

    QImage one = whiteImage(10, 10);
    one.setPixel(3, 5, qRgb(254, 255, 255));
    const QRegion region = regionFromImage(one);
    EXPECT_EQ(region.rectCount(), 1);
    EXPECT_EQ(region.boundingRect(), QRect(3, 5, 1, 1));
}

TEST(WindowShape, ManyRunsGiveTheSameRegionAsOneStep) {
    // A checkerboard: 50 runs a row, 5000 runs in all, united in batches of 2000.
    QImage board = whiteImage(100, 100);
    QRegion expected;
    for (int y = 0; y < 100; ++y) {
        for (int x = (y % 2); x < 100; x += 2) {
            board.setPixel(x, y, qRgb(0, 0, 0));
            expected += QRect(x, y, 1, 1);
        }
    }
    EXPECT_EQ(regionFromImage(board), expected);
}

TEST(ProgressWindow, MarkerFillAndRange) {
    QImage unfilled(300, 20, QImage::Format_RGB32);
    unfilled.fill(Qt::black);
    QImage filled(300, 20, QImage::Format_RGB32);
    filled.fill(Qt::cyan);
    ProgressMarker marker(nullptr);
    marker.setPictures(unfilled, filled);
    marker.setRange(0, 100);
    marker.setPosition(50);
    EXPECT_EQ(marker.fillWidth(), 150);
    const QImage painted = marker.grab().toImage();
    EXPECT_EQ(painted.pixelColor(149, 10), QColor(Qt::cyan));
    EXPECT_EQ(painted.pixelColor(150, 10), QColor(Qt::black));
    marker.setPosition(120);
    EXPECT_EQ(marker.position(), 0) << "outside the range: the minimum";
    EXPECT_EQ(marker.fillWidth(), 0);
}

TEST(ProgressWindow, TakesItsShapeAndSizeFromThePictures) {
    test::TempDir install;
    const auto controls = install / "images" / "0409" / "controls";
    std::filesystem::create_directories(controls);
    QImage empty(200, 30, QImage::Format_RGB32);
    empty.fill(Qt::darkGray);
    empty.save(QString::fromStdString((controls / "updatebar_n.jpg").string()), "JPG");
    QImage filled(180, 30, QImage::Format_RGB32);
    filled.fill(Qt::cyan);
    filled.save(QString::fromStdString((controls / "updatebar_o.jpg").string()), "JPG");
    QImage mask = whiteImage(200, 30);
    QPainter(&mask).fillRect(QRect(10, 5, 180, 20), Qt::black);
    mask.save(QString::fromStdString((controls / "updatebar_Mask.BMP").string()), "BMP");

    ProgressWindow window(install.path());
    EXPECT_EQ(window.size(), QSize(200, 30));
    EXPECT_EQ(window.marker()->size(), QSize(180, 30));
    EXPECT_EQ(window.mask().boundingRect(), QRect(10, 5, 180, 20));
    window.setPosition(40);
    EXPECT_EQ(window.marker()->fillWidth(), 72);

    ProgressWindow bare(install / "missing");
    EXPECT_TRUE(bare.mask().isEmpty()) << "without its mask the window stays rectangular";
}

} // namespace
} // namespace oblen
