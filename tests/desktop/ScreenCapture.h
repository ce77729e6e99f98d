#pragma once

#include <QImage>
#include <QRect>
#include <memory>
#include <string>

namespace oblen::test {

// What the display shows, read back from outside the program under test: the X server's
// root window, or the Wayland compositor's output.
class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    // A null image when the display could not be read.
    virtual QImage grab() = 0;
};

// The display of this test program, set up by its main() for the program's life.
ScreenCapture& screenUnderTest();
void setScreenUnderTest(std::unique_ptr<ScreenCapture> screen);

std::unique_ptr<ScreenCapture> xScreenCapture(const std::string& display);

// The bounding box of everything that is not the black background; empty when nothing shows.
QRect paintedArea(const QImage& screen);

// Saves a screenshot for people to look at, under the build's artifacts.
void keepScreenshot(const QImage& screen, const std::string& name);

} // namespace oblen::test
