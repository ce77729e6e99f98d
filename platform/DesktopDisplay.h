#pragma once

#include <string>

namespace oblen {

// The display the environment names for a window program, and whether it answers. A program
// asked explicitly to run without one (QT_QPA_PLATFORM=offscreen or minimal) has what it needs.
struct DesktopDisplay {
    enum class State {
        Reachable,   // a display answers, or none is needed
        None,        // neither DISPLAY nor WAYLAND_DISPLAY is set
        Unreachable, // one is named, and it does not answer
    };
    State state = State::None;
    std::string named; // what the environment names, for messages: "DISPLAY=:7"

    static DesktopDisplay find();
};

} // namespace oblen
