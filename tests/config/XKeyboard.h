#pragma once

#include <cstdint>
#include <string>

struct _XDisplay;

namespace oblen::test {

// The keyboard of an X display, typed on as a user's hand does (XTest): the keys reach the
// focused window and every program that listens to the whole display.
class XKeyboard {
  public:
    explicit XKeyboard(const std::string& display);
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // A Linux key code (KEY_A ...), pressed or released.
    void key(uint16_t linuxKey, bool press);
    // Pressed, held a moment, released, and a moment for the release to be taken.
    void tap(uint16_t linuxKey);

  private:
    _XDisplay* m_display;
};

} // namespace oblen::test
