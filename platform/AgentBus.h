#pragma once

#include "AgentMessage.h"

#include <cstdint>
#include <string_view>

namespace oblen {

// The windows that address each other with agent messages, and their session-bus names.
enum class BusPeer { Agent, Config, Beacon };

std::string_view busName(BusPeer peer);

inline constexpr std::string_view kBusInterface = "org.oblen.kx7.Window";
inline constexpr std::string_view kBusPath = "/";

// What came of a message that waits for its receiver's handler.
struct SendResult {
    enum class Status {
        Answered,
        NoReceiver, // the window does not run: nothing was delivered
        NoAnswer,   // none came in time, or the window went away (it may still handle it)
    };
    Status status = Status::NoAnswer;
    int64_t answer = 0; // the handler's result, when answered

    bool answered(int64_t value) const { return status == Status::Answered && answer == value; }
};

// Agent messages to another window: a message number and two integers.
class AgentMessageSender {
  public:
    virtual ~AgentMessageSender() = default;
    // Waits for the receiver's handler and gives its result.
    virtual SendResult send(BusPeer to, uint32_t message, int64_t wParam, int64_t lParam) = 0;
    // Does not wait; false when the window is missing and nothing was sent.
    virtual bool post(BusPeer to, uint32_t message, int64_t wParam, int64_t lParam) = 0;
    virtual bool isPresent(BusPeer peer) = 0;
};

} // namespace oblen
