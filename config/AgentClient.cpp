#include "AgentClient.h"

namespace oblen {

bool AgentClient::isRunning() {
    return m_sender.isPresent(BusPeer::Agent);
}

AgentReply AgentClient::writeAll() {
    return request(kMsgWriteAll);
}

AgentReply AgentClient::switchProfile() {
    return request(kMsgSwitchProfile);
}

AgentReply AgentClient::writeLighting() {
    return request(kMsgWriteLighting);
}

AgentReply AgentClient::macroChanged(int slot, MacroSlotChange change) {
    return request(kMsgMacroSlot, slot, change == MacroSlotChange::Upload ? 0 : 1);
}

AgentReply AgentClient::buttonChanged(int profile, int button) {
    return request(kMsgWriteButton, profile, button);
}

AgentReply AgentClient::request(AgentMessage message, int64_t wParam, int64_t lParam) {
    const SendResult answer = m_sender.send(BusPeer::Agent, message, wParam, lParam);
    switch (answer.status) {
    case SendResult::Status::NoReceiver:
        return AgentReply::NotRunning;
    case SendResult::Status::NoAnswer:
        return AgentReply::NoAnswer;
    case SendResult::Status::Answered:
        break;
    }
    // Only the one answer that says so counts as written; an agent that answers anything
    // else has not confirmed the mouse.
    return answer.answer == kAnswerDone ? AgentReply::Done : AgentReply::MouseNotWritten;
}

} // namespace oblen
