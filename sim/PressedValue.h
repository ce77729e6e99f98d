#pragma once

#include <string>
#include <string_view>

namespace oblen {

// What "press KIND N" asks for, in the numbers a user types: profiles and DPI stages 1-5 and
// polling rates in Hz, as the window, tunectl and the agent's API count them; lighting modes
// 0-7 as the profile files number them; host functions by their function code.
struct PressedValue {
    // The value the mouse's input report carries.
    int reported = 0;
    // Why the typed number stands for nothing of that kind; empty when it is fine.
    std::string problem;

    static PressedValue of(std::string_view kind, long typed);
};

} // namespace oblen
