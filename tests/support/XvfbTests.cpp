#include "tests/support/XvfbTests.h"

#include "tests/support/XvfbServer.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace oblen::test {

int runTestsOnXvfb(int argc, char** argv, const XvfbTestHooks& hooks) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    XvfbServer server;
    if (!server.running()) {
        std::fprintf(stderr, "no X server: Xvfb did not start\n");
        return 1;
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (hooks.beforeApplication) {
        hooks.beforeApplication(server.display());
    }
    QApplication application(argc, argv);
    if (hooks.beforeTests) {
        hooks.beforeTests();
    }
    const int result = RUN_ALL_TESTS();
    if (hooks.afterTests) {
        hooks.afterTests();
    }
    return result;
}

} // namespace oblen::test
