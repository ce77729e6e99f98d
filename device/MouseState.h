#pragma once

namespace oblen {

// What the agent knows of the mouse as it is now: whether it is connected, and its active
// profile, that profile's DPI stage and its polling rate code (1, 2, 4 or 8) as the files and
// the mouse's own reports say, with the resolution of that stage in dots per inch. Profiles and
// stages count from 0; -1 and 0 say unknown.
struct MouseState {
    bool connected = false;
    int activeProfile = -1;
    int dpiStage = -1;
    int pollingRate = 0;
    int dpiX = 0;
    int dpiY = 0;

    bool operator==(const MouseState&) const = default;
};

} // namespace oblen
