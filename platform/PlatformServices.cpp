#include "platform/PlatformServices.h"

#include "platform/GSettingsPointerBackend.h"
#include "platform/NullPlatform.h"
#include "platform/UinputKeySynthesizer.h"
#include "platform/X11PointerBackend.h"
#include "platform/XTestKeySynthesizer.h"
#include "settings/Log.h"

#include <cstdlib>
#include <string_view>

namespace oblen {
namespace {

bool onWayland() {
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return (type != nullptr && std::string_view(type) == "wayland") ||
           std::getenv("WAYLAND_DISPLAY") != nullptr;
}

bool gnomeLikeDesktop() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    if (desktop == nullptr) {
        return false;
    }
    const std::string_view names = desktop;
    for (const std::string_view name : {"GNOME", "Unity", "Budgie", "Pantheon", "Cinnamon"}) {
        if (names.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<KeySynthesizer> createKeySynthesizer() {
    // XTest reaches only X clients, so under Wayland the kernel's uinput is the better way.
    if (!onWayland()) {
        if (auto xtest = XTestKeySynthesizer::open()) {
            return xtest;
        }
    }
    if (auto uinput = UinputKeySynthesizer::open()) {
        return uinput;
    }
    return std::make_unique<NullKeySynthesizer>();
}

std::unique_ptr<PointerBackend> createPointerBackend() {
    if (gnomeLikeDesktop() || onWayland()) {
        if (auto gnome = GSettingsPointerBackend::open()) {
            return gnome;
        }
    }
    if (auto x11 = X11PointerBackend::open()) {
        return x11;
    }
    logDebug(LogLayer::Platform, "no pointer settings service found");
    return std::make_unique<NullPointerBackend>();
}

} // namespace oblen
