#pragma once

#include "platform/HostServices.h"

#include <memory>
#include <string>

struct _XDisplay;

namespace oblen {

// Key events through the X server's XTest extension; they reach the focused X window.
class XTestKeySynthesizer final : public KeySynthesizer {
  public:
    // Nothing when the display cannot be opened or has no XTest.
    static std::unique_ptr<XTestKeySynthesizer> open(const char* displayName = nullptr);
    ~XTestKeySynthesizer() override;

    void key(uint8_t virtualKey, KeyDirection direction) override;

  private:
    explicit XTestKeySynthesizer(_XDisplay* display) : m_display(display) {}
    _XDisplay* m_display;
};

} // namespace oblen
