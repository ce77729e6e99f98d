#include "DeckSession.h"

#include "Log.h"
#include "ProfileFile.h"
#include "SharedFlags.h"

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
    : QObject(parent), m_dataFolder(std::move(dataFolder)), m_agent(agent) {}

void DeckSession::load() {
    ProfileFile::load(m_set, m_dataFolder);
    readDeviceFlag();
    emit refreshRequested();
}

void DeckSession::readDeviceFlag() {
    m_devicePresent = SharedFlags(m_dataFolder).device();
}

DeckSession::Result DeckSession::apply() {
    return writeAndTell(FileWrite::All, &AgentClient::writeAll);
}

DeckSession::Result DeckSession::chooseProfile(int index) {
    if (!isProfileIndex(index)) {
        return std::nullopt;
    }
    m_set.GroupID = index;
    emit refreshRequested();
    return writeAndTell(FileWrite::All, &AgentClient::switchProfile);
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
    const Result result = writeAndTell(FileWrite::All, &AgentClient::writeAll);
    emit refreshRequested();
    return result;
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
    return writeAndTell(FileWrite::All, &AgentClient::writeAll);
}

DeckSession::Result DeckSession::resetAll() {
    ResetAllProfiles(m_set);
    emit refreshRequested();
    return writeAndTell(FileWrite::All, &AgentClient::writeAll);
}

void DeckSession::editDisplayed(const std::function<void(ProfileRecord&)>& change) {
    change(m_set.profiles[m_set.GroupID]);
}

DeckSession::Result DeckSession::changeLighting(const std::function<void(ProfileRecord&)>& change) {
    change(m_set.profiles[m_set.GroupID]);
    return writeAndTell(FileWrite::Lighting, &AgentClient::writeLighting);
}

DeckSession::Result DeckSession::writeAndTell(FileWrite files,
                                              AgentReply (AgentClient::*request)()) {
    // The agent is told only after the files are written: it reads them when the message
    // comes. The bus delivers nothing to an agent that does not run, which saves asking it
    // first whether the agent runs.
    const bool written = files == FileWrite::All ? ProfileFile::writeAll(m_set, m_dataFolder)
                                                 : ProfileFile::writeLighting(m_set, m_dataFolder);
    Result result;
    if (!written) {
        result = DeckProblem::FilesNotWritten;
    }
    m_busy = true;
    emit busyChanged(true);
    const AgentReply reply = (m_agent.*request)();
    m_busy = false;
    emit busyChanged(false);
    // With no mouse connected the window already says so; a warning at every lighting click
    // would only repeat it. Without the agent the files are all there is to write.
    const bool mouseKnownAbsent = reply == AgentReply::MouseNotWritten && !m_devicePresent;
    const bool fine = reply == AgentReply::Done || reply == AgentReply::NotRunning;
    if (!result && !fine && !mouseKnownAbsent) {
        result = reply == AgentReply::MouseNotWritten ? DeckProblem::MouseNotWritten
                                                      : DeckProblem::AgentNoAnswer;
    }
    // What the agent posted meanwhile is handled now, after the request, in its order.
    while (!m_waiting.empty()) {
        const Message next = m_waiting.front();
        m_waiting.pop_front();
        react(next);
    }
    return report(result);
}

DeckSession::Result DeckSession::report(Result result) {
    if (result) {
        emit problemOccurred(*result);
    }
    return result;
}

int64_t DeckSession::handleMessage(uint32_t message, int64_t wParam, int64_t lParam) {
    if (m_busy) {
        m_waiting.push_back({message, wParam, lParam});
    } else {
        react({message, wParam, lParam});
    }
    return 0;
}

void DeckSession::react(const Message& m) {
    switch (m.message) {
    case kMsgDeviceChanged:
        readDeviceFlag();
        emit deviceReported(m_devicePresent);
        break;
    case kMsgMouseEvent:
        reactToMouseEvent(m.wParam, m.lParam);
        break;
    case kMsgActivate:
        if (m.wParam == kActivateComeForward) {
            emit comeForwardRequested();
        }
        break;
    case kMsgClose:
        emit closeRequested();
        break;
    default:
        break;
    }
    logDebug("tunedeck: handled " + std::to_string(m.message) + " " + std::to_string(m.wParam) +
             " " + std::to_string(m.lParam));
}

void DeckSession::reactToMouseEvent(int64_t kind, int64_t value) {
    ProfileRecord& current = m_set.profiles[m_set.GroupID];
    switch (kind) {
    case kEventReadBack:
        if (value == 0) {
            ProfileFile::load(m_set, m_dataFolder);
            emit refreshRequested();
        }
        break;
    case kEventDpiStage:
        current.DPI = static_cast<int32_t>(value);
        emit dpiStageReported();
        break;
    case kEventProfile:
        // The mouse has five profiles; anything else is not a profile to show.
        if (isProfileIndex(value)) {
            m_set.GroupID = static_cast<int32_t>(value);
            emit refreshRequested();
        }
        break;
    case kEventPollingRate:
        current.PollingRate =
            isPollingRate(value) ? static_cast<int32_t>(value) : kFallbackPollingRate;
        emit pollingRateReported();
        break;
    case kEventLighting:
        current.LedMode1 = static_cast<int32_t>(value);
        emit lightingModeReported(current.LedMode1);
        break;
    case kEventPointerSpeed:
        current.MouseSensitivity = static_cast<int32_t>(value);
        emit pointerSpeedReported();
        break;
    default:
        break;
    }
}

} // namespace oblen
