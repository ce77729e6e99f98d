#pragma once

#include <optional>
#include <string>

namespace oblen {

// One request to bring the mouse in line with the files, as the agent's API asks it.
// Profiles, buttons and slots count from 0 here, as the files and the mouse number them.
struct DeviceRequest {
    enum class Kind {
        WriteAll,          // every profile
        ActivateProfile,   // profile becomes the active one
        WriteLighting,     // the lighting of the five profiles
        WritePollingRates, // the polling rates of the five profiles
        WriteButton,       // one button of one profile
        UploadMacro,       // a library slot into the mouse's slot
        ClearMacroSlot,    // empties the mouse's slot
    };

    Kind kind = Kind::WriteAll;
    int profile = 0; // ActivateProfile, WriteButton: 0-4
    int button = 0;  // WriteButton: 0-8
    int slot = 0;    // UploadMacro, ClearMacroSlot: 0-19

    bool operator==(const DeviceRequest&) const = default;
};

// What came of a request. Only Done means the mouse holds what the files say.
enum class RequestOutcome {
    Done,
    NoMouse,         // no configuration collection of the mouse is plugged in
    NotWritten,      // a report did not reach the mouse
    InvalidArgument, // the request names no profile, button or slot of the mouse
    FilesUnreadable, // a profile file cannot be read; nothing was written
};

// Why a request names nothing the mouse has, in words for its caller; nothing when it is fine.
std::optional<std::string> invalidRequestReason(const DeviceRequest& request);

} // namespace oblen
