#pragma once

#include "AgentBus.h"

namespace oblen {

// What became of a request that writes the mouse. The files are written before the request
// either way; only Done means the mouse now holds what they say. NotRunning: there was no agent
// to take it, so nothing was sent.
enum class AgentReply { Done, MouseNotWritten, NoAnswer, NotRunning };

// The agent's requests as the configuration program makes them, so that no window or page
// handles a message number. Every request waits for the agent's answer; a request to an agent
// that does not run is not delivered.
class AgentClient {
  public:
    enum class MacroSlotChange { Upload, Clear };

    explicit AgentClient(AgentMessageSender& sender) : m_sender(sender) {}

    // Whether the agent runs now.
    bool isRunning();

    // Reload the five profile files and write all of them into the mouse.
    AgentReply writeAll();
    // Reload and make the files' active profile the mouse's active profile.
    AgentReply switchProfile();
    // Reload and write the lighting of the five profiles.
    AgentReply writeLighting();
    // Upload the macro in library slot (0-14) into the mouse, or clear that slot there.
    AgentReply macroChanged(int slot, MacroSlotChange change = MacroSlotChange::Upload);
    // Reload and write one button (0-8) of one profile (0-4).
    AgentReply buttonChanged(int profile, int button);

    // The bus the requests go over, for the routines shared with the command-line tool.
    AgentMessageSender& sender() { return m_sender; }

  private:
    AgentReply request(AgentMessage message, int64_t wParam = 0, int64_t lParam = 0);

    AgentMessageSender& m_sender;
};

} // namespace oblen
