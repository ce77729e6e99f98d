#include "agent/FocusWatcher.h"

#include "agent/GnomeFocusWatcher.h"
#include "agent/KWinFocusWatcher.h"
#include "agent/NoFocusWatcher.h"
#include "agent/WlrootsFocusWatcher.h"
#include "agent/X11FocusWatcher.h"
#include "platform/BusName.h"

#include <cstdlib>

namespace oblen {

std::unique_ptr<FocusWatcher> FocusWatcher::create(const std::filesystem::path& installFolder) {
    if (hasOwner(QStringLiteral("org.gnome.Shell"))) {
        return std::make_unique<GnomeFocusWatcher>();
    }
    if (hasOwner(QStringLiteral("org.kde.KWin"))) {
        if (auto kwin = KWinFocusWatcher::load(installFolder / "kwin" / "oblen-kx7-focus.js")) {
            return kwin;
        }
        return std::make_unique<NoFocusWatcher>(
            QStringLiteral("KWin did not load the suite's focus script (see the agent's log)."));
    }
    // In a Wayland session an X server serves only the X11 programs, whose focus is not the
    // desktop's.
    if (std::getenv("WAYLAND_DISPLAY") != nullptr) {
        if (auto wlroots = WlrootsFocusWatcher::connect()) {
            return wlroots;
        }
        return std::make_unique<NoFocusWatcher>(
            QStringLiteral("This Wayland compositor does not tell other programs which window "
                           "has the focus (it lacks the wlr foreign-toplevel protocol)."));
    }
    if (std::getenv("DISPLAY") != nullptr) {
        if (auto x11 = X11FocusWatcher::connect()) {
            return x11;
        }
    }
    return std::make_unique<NoFocusWatcher>(
        QStringLiteral("No desktop session was found whose focused window the agent can see."));
}

} // namespace oblen

#include "moc_FocusWatcher.cpp"
#include "moc_NoFocusWatcher.cpp"
