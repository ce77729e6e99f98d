#include "platform/UinputKeySynthesizer.h"

#include "platform/LinuxKeyCodes.h"

#include <cstring>
#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace oblen {

std::unique_ptr<UinputKeySynthesizer> UinputKeySynthesizer::open(const char* path) {
    const int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    bool ok = ::ioctl(fd, UI_SET_EVBIT, EV_KEY) == 0;
    for (int vk = 0; vk < 256 && ok; ++vk) {
        if (const auto key = linuxKeyOfVirtualKey(static_cast<uint8_t>(vk))) {
            ok = ::ioctl(fd, UI_SET_KEYBIT, *key) == 0;
        }
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    std::strncpy(setup.name, "Oblen KX7 host functions", UINPUT_MAX_NAME_SIZE - 1);
    ok = ok && ::ioctl(fd, UI_DEV_SETUP, &setup) == 0 && ::ioctl(fd, UI_DEV_CREATE) == 0;
    if (!ok) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<UinputKeySynthesizer>(new UinputKeySynthesizer(fd));
}

UinputKeySynthesizer::~UinputKeySynthesizer() {
    ::ioctl(m_fd, UI_DEV_DESTROY);
    ::close(m_fd);
}

void UinputKeySynthesizer::key(uint8_t virtualKey, KeyDirection direction) {
    const auto key = linuxKeyOfVirtualKey(virtualKey);
    if (!key) {
        return;
    }
    input_event events[2]{};
    events[0].type = EV_KEY;
    events[0].code = *key;
    events[0].value = direction == KeyDirection::Press ? 1 : 0;
    events[1].type = EV_SYN;
    events[1].code = SYN_REPORT;
    (void)::write(m_fd, events, sizeof events);
}

} // namespace oblen
