// main() of the window tests on X11: a private X server, and a Qt application on it.
#include "ScreenCapture.h"
#include "XvfbServer.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    using namespace oblen::test;
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS(); // the build lists the tests: no display for that
    }
    XvfbServer server;
    if (!server.running()) {
        return 1;
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb");
    setScreenUnderTest(xScreenCapture(server.display()));
    QApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    setScreenUnderTest(nullptr);
    return result;
}
