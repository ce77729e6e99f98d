#pragma once

#include "AgentBus.h"
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace oblen::test {

// The agent as the macro editor's messages reach it: each message is written down as
// "MSG W L" and answered done, and at its arrival a probe of the test's may look at the
// files (the agent reads them when the message comes).
class RecordingAgent final : public AgentMessageSender {
  public:
    SendResult send(BusPeer, uint32_t message, int64_t wParam, int64_t lParam) override {
        if (!present) {
            return {SendResult::Status::NoReceiver}; // a missing window gets nothing
        }
        messages.push_back(std::to_string(message) + " " + std::to_string(wParam) + " " +
                           std::to_string(lParam));
        if (probe) {
            seen.push_back(probe());
        }
        return {SendResult::Status::Answered, kAnswerDone};
    }
    bool post(BusPeer, uint32_t, int64_t, int64_t) override { return false; }
    bool isPresent(BusPeer) override { return present; }

    bool present = true;
    std::vector<std::string> messages;
    std::function<std::string()> probe;
    std::vector<std::string> seen;
};

} // namespace oblen::test
