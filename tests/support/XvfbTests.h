#pragma once

#include <functional>
#include <string>

namespace oblen::test {

// What a test program adds around its Qt application on the private X server.
struct XvfbTestHooks {
    // Once DISPLAY names the server, before the application exists.
    std::function<void(const std::string& display)> beforeApplication;
    // Once the application exists, before the tests.
    std::function<void()> beforeTests;
    // After the tests, while the application and the server still run.
    std::function<void()> afterTests;
};

// The body of main() for tests on X11: runs the gtest tests in a Qt application on a private X
// server. Listing the tests (as the build does to find them) starts no server.
int runTestsOnXvfb(int argc, char** argv, const XvfbTestHooks& hooks = {});

} // namespace oblen::test
