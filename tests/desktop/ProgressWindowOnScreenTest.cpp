// The agent's progress window as the display shows it while a full write runs on the device
// thread: each position is on screen as soon as the window thread's event loop has drawn it.
#include "agent/ProgressWindow.h"
#include "controls/WindowShape.h"
#include "tests/desktop/ScreenCapture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace oblen {
namespace {

QString controlPicture(const char* name) {
    return QStringLiteral(OBLEN_SKIN_ROOT "/images/0409/controls/") + QLatin1String(name);
}

bool isCyan(QRgb pixel) {
    return qBlue(pixel) > 150 && qBlue(pixel) > qRed(pixel) + 60;
}

// The columns of a bar that show the filled picture's colour, along its middle row.
int cyanColumns(const QImage& bar) {
    int count = 0;
    for (int x = 0; x < bar.width(); ++x) {
        count += isCyan(bar.pixel(x, bar.height() / 2));
    }
    return count;
}

// The same count for the filled picture cut off where a position ends.
int cyanColumnsAt(int position) {
    const QImage filled = loadPicture(controlPicture("updatebar_o.jpg"));
    return cyanColumns(filled.copy(0, 0, filled.width() * position / 100, filled.height()));
}

TEST(ProgressWindowOnScreen, EachPositionShows) {
    ProgressWindow window(OBLEN_SKIN_ROOT);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const int position : {0, 40, 100}) {
        window.setPosition(position);
        QTest::qWait(100);
        const QImage screen = test::screenUnderTest().grab();
        ASSERT_FALSE(screen.isNull());
        const QRect area = test::paintedArea(screen);
        if (area.size() != window.size()) {
            test::keepScreenshot(screen, "progress-window-" + std::to_string(position));
        }
        ASSERT_EQ(std::pair(area.width(), area.height()),
                  std::pair(window.width(), window.height()))
            << "at " << position << ": the window is on screen";
        EXPECT_NEAR(cyanColumns(screen.copy(area)), cyanColumnsAt(position), 2)
            << "at " << position;
    }
    window.close();
}

} // namespace
} // namespace oblen
