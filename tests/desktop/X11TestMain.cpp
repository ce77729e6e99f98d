// main() of the window tests on X11: a private X server, and a Qt application on it.
#include "tests/desktop/ScreenCapture.h"
#include "tests/support/XvfbTests.h"

int main(int argc, char** argv) {
    using namespace oblen::test;
    XvfbTestHooks hooks;
    hooks.beforeApplication = [](const std::string& display) {
        setScreenUnderTest(xScreenCapture(display));
    };
    // Its connection closes while the server still runs.
    hooks.afterTests = [] { setScreenUnderTest(nullptr); };
    return runTestsOnXvfb(argc, argv, hooks);
}
