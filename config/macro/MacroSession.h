#pragma once

#include "config/macro/MacroDeletion.h"
#include "config/session/AgentClient.h"
#include "settings/MacroLibrary.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace oblen {

// The macro editor's work with the macro library and the agent, without a widget. A change is
// written to the macro's file first; only then is the agent asked, without waiting, to bring
// the mouse in line, and not at all when the file could not be written. An agent that does
// not run is not told.
class MacroSession {
  public:
    MacroSession(std::filesystem::path dataFolder, AgentClient& agent);

    // The library's names in slot order.
    std::vector<std::string> names() const { return m_library.names(); }
    int slotOf(std::string_view name) const { return m_library.findSlot(name); }
    // The macro as the editor shows it: its non-empty steps, packed; no steps when its file
    // holds none that can be read.
    MacroDefinition load(std::string_view name) const;

    MacroLibrary::Result create(std::string_view name);
    // The library drops the macro and its file, then the agent moves the later macros down in
    // the mouse, clears the slot left free and points their buttons at their new slots.
    MacroDeletion remove(std::string_view name);
    // The macro then goes into the mouse, into the slot it got (or kept, when it replaced one).
    MacroLibrary::Import importFile(const std::filesystem::path& file);
    bool exportMacro(const MacroDefinition& macro, const std::filesystem::path& file) const;

    // What the agent is asked after a macro was written.
    enum class Notice {
        None,
        Upload,          // upload its slot
        Buttons,         // write every button that plays it, for its repeat settings
        UploadAndButtons // both, in that order
    };
    // Writes the macro's file, then gives the notice; false when the file could not be written.
    [[nodiscard]] bool save(const MacroDefinition& macro, Notice notice);

  private:
    static std::vector<AgentCall> upload(int slot);
    std::vector<AgentCall> writeButtonsPlaying(std::string_view name) const;

    std::filesystem::path m_dataFolder;
    AgentClient& m_agent;
    MacroLibrary m_library;
};

} // namespace oblen
