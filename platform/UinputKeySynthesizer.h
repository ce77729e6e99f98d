#pragma once

#include "platform/HostServices.h"

#include <memory>

namespace oblen {

// Key events through a virtual keyboard made with /dev/uinput; they reach the focused window
// on any display server, where the user may write to /dev/uinput.
class UinputKeySynthesizer final : public KeySynthesizer {
  public:
    // Nothing when /dev/uinput cannot be opened for writing.
    static std::unique_ptr<UinputKeySynthesizer> open(const char* path = "/dev/uinput");
    ~UinputKeySynthesizer() override;

    void key(uint8_t virtualKey, KeyDirection direction) override;

  private:
    explicit UinputKeySynthesizer(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace oblen
