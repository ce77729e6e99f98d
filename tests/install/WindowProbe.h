#pragma once

#include <string>

struct _XDisplay;

namespace oblen::test {

// Looks at the top-level windows of an X server from outside, as a window manager would
// (kept apart from the tests so that the X headers do not meet gtest's).
class WindowProbe {
  public:
    explicit WindowProbe(const std::string& display);
    ~WindowProbe();
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    bool connected() const { return m_display != nullptr; }
    // How many rectangles make up the outline of the window with this title: 1 for a plain
    // rectangular window, more for a shaped one; 0 when no such window is mapped.
    int outlineRectangles(const std::string& title) const;

  private:
    _XDisplay* m_display = nullptr;
};

} // namespace oblen::test
