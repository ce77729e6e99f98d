#pragma once

#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace oblen::test {

// The pointer of an X display, moved and clicked as a user's hand does (XTest), so that the
// clicks reach whichever program's window lies under it.
class XPointer {
  public:
    explicit XPointer(const std::string& display);
    ~XPointer();
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    bool connected() const { return m_display != nullptr; }
    // Moves there and gives the window under it a moment to take the motion.
    void moveTo(int x, int y);
    // A left click where the pointer is.
    void click();
    // The two halves of a click, for timing what a click sets off from the moment it ends.
    void press();
    void release();
    void clickAt(int x, int y);
    // A left click at each place in turn, as fast as the server takes them: no click waits
    // for the one before it to be handled.
    void clickEach(const std::vector<std::pair<int, int>>& places);

  private:
    _XDisplay* m_display;
};

} // namespace oblen::test
