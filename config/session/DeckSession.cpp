#include "config/session/DeckSession.h"

#include "settings/Log.h"
#include "settings/ProfileFile.h"
#include "settings/SharedFlags.h"
#include "settings/UnfinishedWrite.h"

#include <algorithm>

namespace oblen {
namespace {

bool isProfileIndex(int64_t value) {
    return value >= 0 && value < kProfileCount;
}

bool isPollingRate(int64_t rate) {
    return rate == 1 || rate == 2 || rate == 4 || rate == 8;
}

constexpr int32_t kFallbackPollingRate = 2;

} // namespace

DeckSession::DeckSession(std::filesystem::path dataFolder, AgentClient& agent, QObject* parent)
    : QObject(parent), m_dataFolder(std::move(dataFolder)), m_agent(agent),
      m_notices(m_dataFolder) {
    connect(&m_dataFolderWatch, &QFileSystemWatcher::directoryChanged, this,
            &DeckSession::dataFolderChanged);
    connect(&agent, &AgentClient::busyChanged, this, &DeckSession::busyChanged);
    connect(&agent, &AgentClient::idle, this, &DeckSession::flush);
    connect(&agent, &AgentClient::connectedChanged, this, &DeckSession::onConnectedChanged);
    connect(&agent, &AgentClient::agentAppeared, this, &DeckSession::agentAppeared);
    // Nobody serves the mouse: the window cannot say it is connected, and Apply starts the agent.
    connect(&agent, &AgentClient::agentVanished, this, [this] { onConnectedChanged(false); });
    // An agent started for a request reads the mouse over the files when it finds it, unless
    // it is told that the files, not the mouse, hold what the user chose.
    connect(&agent, &AgentClient::startingAgent, this,
            [this] { UnfinishedWrite(m_dataFolder).mark(); });
    connect(&agent, &AgentClient::profileChangedOnMouse, this,
            &DeckSession::onProfileChangedOnMouse);
    // A profile made active by another program (a shortcut, a script) shows as one chosen on
    // the mouse does.
    connect(&agent, &AgentClient::activeProfileChanged, this,
            &DeckSession::onProfileChangedOnMouse);
    connect(&agent, &AgentClient::dpiStageChangedOnMouse, this,
            &DeckSession::onDpiStageChangedOnMouse);
    connect(&agent, &AgentClient::pollingRateChangedOnMouse, this,
            &DeckSession::onPollingRateChangedOnMouse);
    connect(&agent, &AgentClient::lightingChangedOnMouse, this,
            &DeckSession::onLightingChangedOnMouse);
    connect(&agent, &AgentClient::readBackFinished, this, &DeckSession::onReadBackFinished);
    connect(&agent, &AgentClient::pointerSpeedTakenOver, this,
            &DeckSession::onPointerSpeedTakenOver);
}

void DeckSession::load() {
    ProfileFile::load(m_set, m_dataFolder);
    watchDataFolder();
    m_saved = m_set;
    readDeviceFlag();
    emit refreshRequested();
    noteUnsavedEdits();
}

// Files are replaced, never rewritten in place: the folder, not the file, sees it. On a first
// run the folder appears only with the agent's read-back.
void DeckSession::watchDataFolder() {
    if (m_dataFolderWatch.directories().isEmpty()) {
        m_dataFolderWatch.addPath(QString::fromStdString(m_dataFolder.string()));
    }
}

void DeckSession::readDeviceFlag() {
    // A flag left by an agent that no longer runs tells nothing of the mouse.
    m_devicePresent = SharedFlags(m_dataFolder).device() && m_agent.isRunning();
}

DeckSession::Result DeckSession::apply() {
    return writeAndTell(FileWrite::All, AgentCalls::writeAll());
}

DeckSession::Result DeckSession::chooseProfile(int index) {
    if (!isProfileIndex(index)) {
        return std::nullopt;
    }
    m_set.GroupID = index;
    emit refreshRequested();
    return writeAndTell(FileWrite::All, AgentCalls::activateProfile(index));
}

DeckSession::Result DeckSession::importProfile(const std::filesystem::path& file) {
    switch (ProfileFile::importProfile(m_set.profiles[m_set.GroupID], file)) {
    case ProfileFile::ImportResult::Unreadable:
        return report(DeckProblem::ImportUnreadable);
    case ProfileFile::ImportResult::NotAProfile:
        return report(DeckProblem::ImportNotAProfile);
    case ProfileFile::ImportResult::Imported:
        break;
    }
    // A file from elsewhere may hold anything; it is repaired as a loaded profile is.
    m_importRepairs = RepairImportedProfile(m_set.profiles[m_set.GroupID], m_set.GroupID);
    const Result result = writeAndTell(FileWrite::All, AgentCalls::writeAll());
    emit refreshRequested();
    if (result || m_importRepairs.empty()) {
        return result;
    }
    // Told once the window takes input again, so that the warning can be answered.
    whenIdle([this] { report(DeckProblem::ImportRepaired); });
    return DeckProblem::ImportRepaired;
}

std::string DeckSession::importRepairsText() const {
    // One line in the warning: the first few, then how many more.
    constexpr std::size_t kShown = 2;
    std::string text;
    for (std::size_t i = 0; i < std::min(kShown, m_importRepairs.size()); ++i) {
        text += (i == 0 ? "" : ", ") + m_importRepairs[i];
    }
    if (m_importRepairs.size() > kShown) {
        text += " and " + std::to_string(m_importRepairs.size() - kShown) + " more";
    }
    return text;
}

DeckSession::Result DeckSession::exportProfile(const std::filesystem::path& file) {
    if (!ProfileFile::exportProfile(displayed(), file)) {
        return report(DeckProblem::ExportFailed);
    }
    return std::nullopt;
}

DeckSession::Result DeckSession::resetProfile() {
    ResetProfile(m_set, m_set.GroupID);
    emit refreshRequested();
    return writeAndTell(FileWrite::All, AgentCalls::writeAll());
}

DeckSession::Result DeckSession::resetAll() {
    ResetAllProfiles(m_set);
    emit refreshRequested();
    return writeAndTell(FileWrite::All, AgentCalls::writeAll());
}

void DeckSession::editDisplayed(const std::function<void(ProfileRecord&)>& change) {
    change(m_set.profiles[m_set.GroupID]);
    noteUnsavedEdits();
}

void DeckSession::discardEdits() {
    m_set = m_saved;
    emit refreshRequested();
    noteUnsavedEdits();
}

DeckSession::Result DeckSession::changeLighting(const std::function<void(ProfileRecord&)>& change) {
    change(m_set.profiles[m_set.GroupID]);
    const Result result = writeAndTell(FileWrite::Lighting, AgentCalls::writeLighting());
    if (!result) {
        change(m_saved.profiles[m_saved.GroupID]);
    }
    noteUnsavedEdits();
    return result;
}

void DeckSession::changeSaved(const std::function<void(ProfileSet&)>& change) {
    change(m_set);
    change(m_saved);
    noteUnsavedEdits();
}

void DeckSession::noteUnsavedEdits() {
    if (hasUnsavedEdits() != m_unsavedShown) {
        m_unsavedShown = hasUnsavedEdits();
        emit unsavedEditsChanged(m_unsavedShown);
    }
}

DeckSession::Result DeckSession::writeAndTell(FileWrite files, AgentCall request) {
    // The agent is asked only after the files are written: it reads them when the request
    // comes. The bus delivers nothing to an agent that does not run, which saves asking it
    // first whether the agent runs.
    // Whatever the files say is what the mouse is to hold: the agent is started for it.
    const bool all = files == FileWrite::All;
    const bool written = all ? ProfileFile::writeAll(m_set, m_dataFolder)
                             : ProfileFile::writeLighting(m_set, m_dataFolder);
    m_agent.request(
        {std::move(request)}, [this, files](AgentReply reply) { tellAnswer(files, reply); },
        all ? AgentClient::WhenNotRunning::StartAgent : AgentClient::WhenNotRunning::GiveUp);
    if (written) {
        if (all) {
            m_saved = m_set;
            noteUnsavedEdits();
        }
        return std::nullopt;
    }
    // Told once the window takes input again, so that the warning can be answered.
    whenIdle([this] { report(DeckProblem::FilesNotWritten); });
    return DeckProblem::FilesNotWritten;
}

void DeckSession::tellAnswer(FileWrite files, AgentReply reply) {
    // With no mouse connected the window already says so; a warning at every lighting click
    // would only repeat it. A lighting click does not start the agent, and says nothing when
    // there is none.
    const bool mouseKnownAbsent =
        (reply == AgentReply::NoMouse || reply == AgentReply::MouseNotWritten) && !m_devicePresent;
    switch (reply) {
    case AgentReply::Done:
        if (files == FileWrite::All) {
            emit savedToMouse();
        }
        break;
    case AgentReply::NotRunning:
        if (files == FileWrite::All) {
            report(DeckProblem::AgentNotRunning);
        }
        break;
    case AgentReply::NoMouse:
    case AgentReply::MouseNotWritten:
    case AgentReply::FilesUnreadable:
    case AgentReply::InvalidArgument:
        if (!mouseKnownAbsent) {
            report(DeckProblem::MouseNotWritten);
        }
        break;
    case AgentReply::NoAnswer:
        report(DeckProblem::AgentNoAnswer);
        break;
    }
}

DeckSession::Result DeckSession::setMouseNotices(bool shown) {
    return report(m_notices.setMouseChanges(shown) ? Result{} : DeckProblem::FilesNotWritten);
}

DeckSession::Result DeckSession::report(Result result) {
    if (result) {
        emit problemOccurred(*result);
    }
    return result;
}

void DeckSession::whenIdle(std::function<void()> then) {
    react(std::move(then));
}

void DeckSession::react(std::function<void()> reaction) {
    if (busy() || !m_waiting.empty()) {
        m_waiting.push_back(std::move(reaction));
    } else {
        reaction();
    }
}

void DeckSession::flush() {
    while (!m_waiting.empty() && !busy()) {
        const auto next = std::move(m_waiting.front());
        m_waiting.pop_front();
        next();
    }
}

void DeckSession::onConnectedChanged(bool connected) {
    react([this, connected] {
        m_devicePresent = connected;
        emit deviceReported(connected);
    });
}

void DeckSession::onReadBackFinished() {
    watchDataFolder();
    react([this] {
        ProfileFile::load(m_set, m_dataFolder);
        m_saved = m_set;
        emit refreshRequested();
        noteUnsavedEdits();
    });
}

void DeckSession::onDpiStageChangedOnMouse(int stage) {
    react([this, stage] {
        changeSaved([stage](ProfileSet& set) { set.profiles[set.GroupID].DPI = stage; });
        emit dpiStageReported();
    });
}

void DeckSession::onProfileChangedOnMouse(int profile) {
    react([this, profile] {
        // The mouse has five profiles; anything else is not a profile to show.
        if (isProfileIndex(profile)) {
            changeSaved([profile](ProfileSet& set) { set.GroupID = profile; });
            emit refreshRequested();
        }
    });
}

void DeckSession::onPollingRateChangedOnMouse(int code) {
    react([this, code] {
        const int32_t rate = isPollingRate(code) ? code : kFallbackPollingRate;
        changeSaved([rate](ProfileSet& set) { set.profiles[set.GroupID].PollingRate = rate; });
        emit pollingRateReported();
    });
}

void DeckSession::onLightingChangedOnMouse(int mode) {
    react([this, mode] {
        changeSaved([mode](ProfileSet& set) { set.profiles[set.GroupID].LedMode1 = mode; });
        emit lightingModeReported(mode);
    });
}

void DeckSession::onPointerSpeedTakenOver(int speed) {
    react([this, speed] {
        changeSaved(
            [speed](ProfileSet& set) { set.profiles[set.GroupID].MouseSensitivity = speed; });
        emit pointerSpeedReported();
    });
}

void DeckSession::requestComeForward() {
    react([this] { emit comeForwardRequested(); });
}

void DeckSession::requestClose() {
    react([this] { emit closeRequested(); });
}

void DeckSession::requestApplicationProfiles() {
    react([this] { emit applicationProfilesRequested(); });
}

} // namespace oblen

#include "moc_DeckSession.cpp"
