#include "config/macro/MacroSession.h"

#include "settings/ButtonFunction.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"

namespace oblen {

MacroSession::MacroSession(std::filesystem::path dataFolder, AgentClient& agent)
    : m_dataFolder(std::move(dataFolder)), m_agent(agent), m_library(m_dataFolder) {}

MacroDefinition MacroSession::load(std::string_view name) const {
    // A file without a readable block shows no steps rather than the steps of the macro shown
    // before, which the next save would otherwise write under this name.
    MacroDefinition macro;
    if (const auto path = m_library.macroPath(name)) {
        macro = MacroFile::loadForEditor(*path, MacroBlock{});
    }
    macro.name = name;
    return macro;
}

MacroLibrary::Result MacroSession::create(std::string_view name) {
    return m_library.create(name);
}

MacroDeletion MacroSession::remove(std::string_view name) {
    MacroDeletion deletion = deleteMacro(m_dataFolder, name);
    if (deletion.library == MacroLibrary::Result::Done) {
        m_agent.request(macroSlotCalls(deletion.changes));
    }
    return deletion;
}

MacroLibrary::Import MacroSession::importFile(const std::filesystem::path& file) {
    MacroLibrary::Import import = m_library.importFile(file);
    if (import.result == MacroLibrary::Result::Done) {
        m_agent.request(upload(import.slot));
    }
    return import;
}

bool MacroSession::exportMacro(const MacroDefinition& macro,
                               const std::filesystem::path& file) const {
    return MacroFile::write(macro, file, IniTransaction::Start::Export);
}

bool MacroSession::save(const MacroDefinition& macro, Notice notice) {
    if (m_library.writeMacro(macro) != MacroLibrary::Result::Done) {
        return false;
    }
    std::vector<AgentCall> calls;
    if (notice == Notice::Upload || notice == Notice::UploadAndButtons) {
        calls = upload(m_library.findSlot(macro.name));
    }
    if (notice == Notice::Buttons || notice == Notice::UploadAndButtons) {
        for (AgentCall& call : writeButtonsPlaying(macro.name)) {
            calls.push_back(std::move(call));
        }
    }
    if (!calls.empty()) {
        m_agent.request(std::move(calls));
    }
    return true;
}

std::vector<AgentCall> MacroSession::upload(int slot) {
    // A name that is not in the library has no slot in the mouse either.
    if (slot < 0) {
        return {};
    }
    return {AgentCalls::uploadMacro(slot)};
}

// The buttons as the profile files hold them: those are what the agent writes.
std::vector<AgentCall> MacroSession::writeButtonsPlaying(std::string_view name) const {
    ProfileSet profiles;
    ProfileFile::load(profiles, m_dataFolder);
    std::vector<AgentCall> calls;
    for (int profile = 0; profile < kProfileCount; ++profile) {
        for (int button = 0; button < kButtonCount; ++button) {
            const ButtonAssignment& assignment = profiles.profiles[profile].buttons[button];
            if (assignment.ButtonFunc == functionCode(ButtonFunction::Macro) &&
                assignment.MacroName == name) {
                calls.push_back(AgentCalls::writeButton(profile, button));
            }
        }
    }
    return calls;
}

} // namespace oblen
