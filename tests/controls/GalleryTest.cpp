// The gallery of skinned controls on a private X server: every scene is shown and saved as a
// screenshot (kept in the build's artifacts/gallery for people to look at).
#include "skin/SkinTheme.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XvfbServer.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace oblen {
namespace {

const QString kShots = OBLEN_ARTIFACTS;

QImage shot(const char* name) {
    return QImage(kShots + '/' + name + ".png");
}

TEST(Gallery, ShowsEveryScene) {
    test::XvfbServer server;
    ASSERT_TRUE(server.running());
    std::filesystem::remove_all(kShots.toStdString());
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1); // the tests' own Qt runs offscreen; the gallery must not
    test::ChildProcess gallery({OBLEN_GALLERY, "--screenshots", kShots.toStdString()});
    ASSERT_EQ(gallery.wait(90000), 0);
    std::printf("screenshots in %s\n", qPrintable(kShots));

    for (const char* name :
         {"main-page-1", "main-page-2", "main-page-3", "main-page-4", "warning", "key-capture",
          "fire-key", "name-entry", "macro-editor", "progress", "states", "menu", "focus"}) {
        EXPECT_FALSE(shot(name).isNull()) << name;
    }
    const QImage page1 = shot("main-page-1");
    ASSERT_EQ(page1.size(), QSize(800, 612));
    const QColor black(Qt::black);
    EXPECT_EQ(page1.pixelColor(1, 1), black) << "the cut corner lies outside the window";
    EXPECT_EQ(page1.pixelColor(70, 480), QColor(0xC4, 0xCB, 0xD5)) << "the page panel";
    EXPECT_NE(page1, shot("main-page-2"));
    EXPECT_NE(shot("main-page-3"), shot("main-page-4"));
    EXPECT_EQ(shot("warning").pixelColor(1, 1), black);

    // Tab from the first control reached the second assignment row: its edge carries the
    // focus mark; the same row without the focus has none.
    const QImage focus = shot("focus");
    EXPECT_EQ(focus.pixelColor(334, 239), QColor(Qt::white));
    EXPECT_EQ(focus.pixelColor(480, 258), QColor(Qt::white));
    EXPECT_NE(page1.pixelColor(334, 239), QColor(Qt::white));

    // The assignment menu and its open sub-menu reach out below the window.
    const QImage menu = shot("menu");
    EXPECT_NE(menu.pixelColor(700, 625), black) << "an entry of the sub-menu";
    EXPECT_EQ(menu.pixelColor(880, 625), black) << "beside the sub-menu";
}

} // namespace
} // namespace oblen
