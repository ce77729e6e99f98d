#pragma once

#include "AgentBus.h"

#include <chrono>

namespace oblen {

// Agent messages over the user's session bus: "Message(u, x, x) -> x" on the peer's name.
class DBusMessageSender final : public AgentMessageSender {
  public:
    // A full write to the mouse takes about a second; two minutes leave room for a slow one.
    static constexpr std::chrono::milliseconds kSendTimeout{120000};

    // How send() waits for the answer. A window waits in a local event loop so that it keeps
    // painting and its timers and incoming messages run; keeping user input out meanwhile is
    // the window's part. Programs without windows simply block.
    enum class Waiting { Block, EventLoop };

    explicit DBusMessageSender(Waiting waiting = Waiting::Block) : m_waiting(waiting) {}

    SendResult send(BusPeer to, uint32_t message, int64_t wParam, int64_t lParam) override;
    bool post(BusPeer to, uint32_t message, int64_t wParam, int64_t lParam) override;
    bool isPresent(BusPeer peer) override;

  private:
    Waiting m_waiting;
};

} // namespace oblen
