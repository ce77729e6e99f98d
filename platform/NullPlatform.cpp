#include "platform/NullPlatform.h"

#include "settings/Log.h"

namespace oblen {
namespace {

void once(bool& told, const char* text) {
    if (!told) {
        told = true;
        logWarning(LogLayer::Platform, text);
    }
}

} // namespace

void NullKeySynthesizer::key(uint8_t, KeyDirection) {
    static bool told = false;
    once(told,
         "no way to synthesize keys here (no X11 display, /dev/uinput not writable); skipped");
}

void NullPointerBackend::setDoubleClickTime(int) {
    static bool told = false;
    once(told, "no pointer settings service on this desktop; the double-click time is not set");
}

void NullPointerBackend::setMouseParameters(const MouseParameters&) {
    static bool told = false;
    once(told, "no pointer settings service on this desktop; acceleration is not set");
}

void NullPointerBackend::setPointerSpeed(int) {
    static bool told = false;
    once(told, "no pointer settings service on this desktop; the pointer speed is not set");
}

} // namespace oblen
