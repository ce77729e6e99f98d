#include "platform/DesktopDisplay.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace oblen {
namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// A compositor's socket: WAYLAND_DISPLAY as an absolute path, or in XDG_RUNTIME_DIR.
bool waylandAnswers(std::string_view display) {
    std::string path(display);
    if (!path.starts_with('/')) {
        const std::string_view runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return false;
        }
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

bool xAnswers() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

} // namespace

DesktopDisplay DesktopDisplay::find() {
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (platform.starts_with("offscreen") || platform.starts_with("minimal")) {
        return {State::Reachable, std::string(platform)};
    }
    const std::string_view wayland = environment("WAYLAND_DISPLAY");
    const std::string_view x = environment("DISPLAY");
    if (wayland.empty() && x.empty()) {
        return {};
    }
    const bool xOnly = platform.starts_with("xcb");
    if ((!wayland.empty() && !xOnly && waylandAnswers(wayland)) || (!x.empty() && xAnswers())) {
        return {State::Reachable, {}};
    }
    std::string named;
    if (!wayland.empty()) {
        named = "WAYLAND_DISPLAY=" + std::string(wayland);
    }
    if (!x.empty()) {
        named += (named.empty() ? "" : ", ") + ("DISPLAY=" + std::string(x));
    }
    return {State::Unreachable, named};
}

} // namespace oblen
