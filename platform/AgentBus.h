#pragma once

#include "AgentMessage.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace oblen {

// The windows that address each other with agent messages, and their session-bus names.
enum class BusPeer { Agent, Config, Beacon };

std::string_view busName(BusPeer peer);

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
