#pragma once

#include <cstdint>

namespace oblen::tunectl {

// The numbers that scripts written for the older, numbered interface between the programs
// send with "tunectl send" and "tunectl post". They survive only here: tunectl turns each
// into the typed call that does the same.
enum LegacyMessage : uint32_t {
    kMsgWriteAll = 1246, // to the agent: write every profile
    kMsgWritePollingRates = 1247,
    kMsgSwitchProfile = 1250, // the files' active profile becomes the mouse's
    kMsgWriteLighting = 1251,
    kMsgMacroSlot = 5396,     // W slot, L 0 upload / else clear
    kMsgWriteButton = 5398,   // W profile 0-4, L button 0-8
    kMsgDeviceNotice = 2027,  // W 0xFFFE arrived, 0xFFFD removed
    kMsgDeviceChanged = 1245, // the agent's posts to the configuration program, now signals
    kMsgMouseEvent = 5397,
    kMsgActivate = 6, // to a window: come to the front
    kMsgClose = 16,   // to a window: close
};

// What the old interface answered for a request the mouse did not take.
inline constexpr int kAnswerMouseNotWritten = 1;

} // namespace oblen::tunectl
