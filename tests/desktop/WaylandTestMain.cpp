// main() of the window tests on Wayland: a private compositor, and a Qt application on it.
#include "ScreenCapture.h"
#include "WestonServer.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace oblen::test {
namespace {

class WestonCapture final : public ScreenCapture {
  public:
    explicit WestonCapture(const WestonServer& server) : m_server(server) {}
    QImage grab() override { return m_server.screenshot(); }

  private:
    const WestonServer& m_server;
};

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
    ::unsetenv("DISPLAY");
    oblen::test::WestonServer server;
    if (!server.running()) {
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    // The headless compositor has no keyboard, which Qt's Wayland text input does not expect
    // (a text field's cursor crashes it); desktop sessions always have one.
    qputenv("QT_IM_MODULE", "none");
    oblen::test::g_screen = std::make_unique<oblen::test::WestonCapture>(server);
    QApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    oblen::test::g_screen.reset();
    return result;
}
