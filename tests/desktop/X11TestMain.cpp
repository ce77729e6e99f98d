// main() of the window tests on X11: a private X server, and a Qt application on it.
#include "ScreenCapture.h"
#include "XvfbServer.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace oblen::test {
namespace {
std::unique_ptr<ScreenCapture> g_screen;
} // namespace

ScreenCapture& screenUnderTest() {
    return *g_screen;
}

} // namespace oblen::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS(); // the build lists the tests: no display for that
    }
    oblen::test::XvfbServer server;
    if (!server.running()) {
        return 1;
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb");
    oblen::test::g_screen = oblen::test::xScreenCapture(server.display());
    QApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    oblen::test::g_screen.reset();
    return result;
}
