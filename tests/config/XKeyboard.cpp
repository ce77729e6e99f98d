#include "XKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <linux/input-event-codes.h>
#include <thread>

namespace oblen::test {
namespace {

constexpr int kEvdevOffset = 8;

uint16_t keyOfCharacter(char c) {
    static constexpr uint16_t kLetters[] = {
        KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    if (c >= 'a' && c <= 'z') {
        return kLetters[c - 'a'];
    }
    if (c >= '1' && c <= '9') {
        return static_cast<uint16_t>(KEY_1 + (c - '1'));
    }
    return c == '0' ? KEY_0 : KEY_SPACE;
}

} // namespace

XKeyboard::XKeyboard(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}

XKeyboard::~XKeyboard() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

void XKeyboard::press(uint16_t linuxKey) {
    XTestFakeKeyEvent(m_display, linuxKey + kEvdevOffset, True, CurrentTime);
    XSync(m_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void XKeyboard::release(uint16_t linuxKey) {
    XTestFakeKeyEvent(m_display, linuxKey + kEvdevOffset, False, CurrentTime);
    XSync(m_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void XKeyboard::tap(uint16_t linuxKey) {
    press(linuxKey);
    release(linuxKey);
}

void XKeyboard::type(const std::string& text) {
    for (const char c : text) {
        tap(keyOfCharacter(c));
    }
}

} // namespace oblen::test
