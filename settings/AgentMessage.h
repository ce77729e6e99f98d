#pragma once

#include <cstdint>

namespace oblen {

// The agent messages between the programs, with the numbers they have always had. Both
// programs and the agent's device connection speak them, so they live with the shared files.
enum AgentMessage : uint32_t {
    kMsgDeviceChanged = 1245, // agent -> config: re-read "Device"
    kMsgWriteAll = 1246,      // config -> agent: reload, pointer settings, write everything
    kMsgWritePollingRates = 1247,
    kMsgSwitchProfile = 1250,
    kMsgWriteLighting = 1251,
    kMsgMacroSlot = 5396,    // wParam slot, lParam 0 upload / else clear
    kMsgMouseEvent = 5397,   // agent -> config: wParam kind, lParam value
    kMsgWriteButton = 5398,  // wParam profile, lParam button
    kMsgDeviceNotice = 2027, // wParam 0xFFFE arrived, 0xFFFD removed
    kMsgIgnored1196 = 1196,
    kMsgIgnored1284 = 1284,
    // The two window messages the agent sends the configuration program.
    kMsgActivate = 6, // wParam 1: come to the front
    kMsgClose = 16,   // close the window
};

// Kinds of kMsgMouseEvent.
enum MouseEventKind : int64_t {
    kEventReadBack = 0,
    kEventDpiStage = 8,
    kEventProfile = 9,
    kEventPollingRate = 10,
    kEventLighting = 11,
    kEventPointerSpeed = 12,
};

// The agent's answer to a write request (1246, 1250, 1251, 1247, 5396, 5398): the files are
// read either way, but only kAnswerDone means the mouse holds what they say.
inline constexpr int64_t kAnswerDone = 0;
inline constexpr int64_t kAnswerMouseNotWritten = 1;

} // namespace oblen
