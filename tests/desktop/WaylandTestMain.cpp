// main() of the window tests on Wayland: a private compositor, and a Qt application on it.
#include "tests/desktop/ScreenCapture.h"
#include "tests/desktop/WestonServer.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class WestonCapture final : public oblen::test::ScreenCapture {
  public:
    explicit WestonCapture(const oblen::test::WestonServer& server) : m_server(server) {}
    QImage grab() override { return m_server.screenshot(); }

  private:
    const oblen::test::WestonServer& m_server;
};

} // namespace

int main(int argc, char** argv) {
    using namespace oblen::test;
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS(); // the build lists the tests: no display for that
    }
    ::unsetenv("DISPLAY");
    WestonServer server;
    if (!server.running()) {
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    // The headless compositor has no keyboard, which Qt's Wayland text input does not expect
    // (a text field's cursor crashes it); desktop sessions always have one.
    qputenv("QT_IM_MODULE", "none");
    setScreenUnderTest(std::make_unique<WestonCapture>(server));
    QApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    setScreenUnderTest(nullptr);
    return result;
}
