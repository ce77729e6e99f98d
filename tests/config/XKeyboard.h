#pragma once

#include <cstdint>
#include <string>

struct _XDisplay;

namespace oblen::test {

// The keyboard of an X display, typed on as a user's hand does (XTest), so that the keys
// reach whichever window has the focus and every program that listens to the whole display.
// Keys are given by their Linux input codes (KEY_A ...), which the server's evdev keymap
// takes at code + 8.
class XKeyboard {
  public:
    explicit XKeyboard(const std::string& display);
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    bool connected() const { return m_display != nullptr; }
    // Each gives the programs a moment to take the key.
    void press(uint16_t linuxKey);
    void release(uint16_t linuxKey);
    void tap(uint16_t linuxKey);
    // Each character of text (lower-case letters and digits) as a tap of its key.
    void type(const std::string& text);

  private:
    _XDisplay* m_display;
};

} // namespace oblen::test
