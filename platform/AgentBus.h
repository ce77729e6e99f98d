#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace oblen {

// The windows that address each other with agent messages, and their session-bus names.
enum class BusPeer { Agent, Config, Beacon };

std::string_view busName(BusPeer peer);

// The agent messages between the programs, with the numbers they have always had.
enum AgentMessage : uint32_t {
    kMsgDeviceChanged = 1245,   // agent -> config: re-read "Device"
    kMsgWriteAll = 1246,        // config -> agent: reload, pointer settings, write everything
    kMsgWritePollingRates = 1247,
    kMsgSwitchProfile = 1250,
    kMsgWriteLighting = 1251,
    kMsgMacroSlot = 5396,       // wParam slot, lParam 0 upload / else clear
    kMsgMouseEvent = 5397,      // agent -> config: wParam kind, lParam value
    kMsgWriteButton = 5398,     // wParam profile, lParam button
    kMsgDeviceNotice = 2027,    // wParam 0xFFFE arrived, 0xFFFD removed
    kMsgIgnored1196 = 1196,
    kMsgIgnored1284 = 1284,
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
inline constexpr std::string_view kBusInterface = "org.oblen.kx7.Window";
inline constexpr std::string_view kBusPath = "/";

// Agent messages to another window: a message number and two integers.
class AgentMessageSender {
  public:
    virtual ~AgentMessageSender() = default;
    // Waits for the receiver's handler and gives its result; nothing when the window is
    // missing or no answer came in time (the message may then still be handled).
    virtual std::optional<int64_t> send(BusPeer to, uint32_t message, int64_t wParam, int64_t lParam) = 0;
    // Does not wait; false when the window is missing and nothing was sent.
    virtual bool post(BusPeer to, uint32_t message, int64_t wParam, int64_t lParam) = 0;
    virtual bool isPresent(BusPeer peer) = 0;
};

} // namespace oblen
