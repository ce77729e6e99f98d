#include "device/DeviceConnection.h"

#include "device/DeviceProtocol.h"
#include "device/MacroTransfer.h"
#include "device/ProtocolCodec.h"
#include "device/WireFormat.h"
#include "settings/Log.h"
#include "settings/ProfileFile.h"
#include "settings/SharedFlags.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

namespace oblen {
namespace {

using namespace DeviceProtocol;

std::string hex16(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value & 0xFFFF);
    return text;
}

} // namespace

DeviceConnection::DeviceConnection(DeviceAccess& access, std::filesystem::path dataFolder,
                                   ConnectionHooks hooks, ProgressSink& progress,
                                   DeviceLink::Pause pause)
    : m_access(access), m_dataFolder(std::move(dataFolder)), m_hooks(std::move(hooks)),
      m_progress(progress),
      m_link(
          access, [this] { return findDeviceId(m_present); }, std::move(pause)),
      m_library(m_dataFolder), m_unfinished(m_dataFolder) {
    reload();
}

bool DeviceConnection::reload() {
    m_unreadable = ProfileFile::load(m_profiles, m_dataFolder);
    return !m_unreadable;
}

std::string DeviceConnection::unreadableFiles() const {
    return m_unreadable ? ProfileFile::describe(*m_unreadable) : std::string();
}

void DeviceConnection::setActivePointerSpeed(int32_t speed) {
    if (m_profiles.GroupID >= 0 && m_profiles.GroupID < kProfileCount) {
        m_profiles.profiles[m_profiles.GroupID].MouseSensitivity = speed;
    }
}

void DeviceConnection::setConnectionFlag(bool connected) {
    SharedFlags(m_dataFolder).setDevice(connected);
    if (connected != m_state.connected) {
        if (connected) {
            takeStateFromFiles();
        } else {
            setState(MouseState{});
        }
    }
}

void DeviceConnection::setState(const MouseState& state) {
    if (state != m_state) {
        m_state = state;
        m_hooks.stateChanged();
    }
}

void DeviceConnection::takeStateFromFiles() {
    const int active = m_profiles.GroupID;
    if (!mousePresent() || active < 0 || active >= kProfileCount) {
        setState(MouseState{mousePresent()});
        return;
    }
    const ProfileRecord& profile = m_profiles.profiles[active];
    setState(stateAt(active, profile.DPI, profile.PollingRate));
}

MouseState DeviceConnection::stateAt(int profile, int stage, int pollingRate) const {
    MouseState state{true, profile, stage, pollingRate};
    if (profile >= 0 && profile < kProfileCount && stage >= 0 && stage < kDpiStageSlots) {
        const DpiStage& values = m_profiles.profiles[profile].DPIStageValue[stage];
        state.dpiX = static_cast<int>(dpiOfCode(values.ValueX));
        state.dpiY = static_cast<int>(dpiOfCode(values.ValueY));
    }
    return state;
}

bool DeviceConnection::mousePresent() const {
    return std::any_of(m_present.begin(), m_present.end(), [](const DeviceState& s) {
        return (s.usagePage & 0xFFFF) == kVendorUsagePage;
    });
}

void DeviceConnection::open(const DeviceConfig& config, DeviceAccess::NotifyCallback notify) {
    m_linkOpen = false;
    m_access.configure(config);
    m_access.setInputCallback(
        [this](uint16_t id, std::span<const uint8_t> report) { onInput(id, report); });
    m_linkOpen = m_access.start(std::move(notify));
    // Monitoring says nothing of a mouse: the arrivals of the collections present now do,
    // so a flag left at 1 by an agent that crashed is put right here.
    setConnectionFlag(mousePresent());
}

void DeviceConnection::close() {
    setConnectionFlag(false);
}

void DeviceConnection::onNotification(const DeviceState& state) {
    if (state.state == 1) {
        logDebug(LogLayer::Device, "MONITOROPEN:dwDeviceID=" + hex16(state.deviceId));
        m_devices.push_back(state);
        m_present.push_back(state);
        // Both collections of the mouse are there once the list's length is even.
        if (m_devices.size() % 2 == 0) {
            m_linkOpen = true;
            if (m_unfinished.marked()) {
                m_hooks.unfinishedWriteFinished(finishUnfinishedWrite());
            } else {
                QueryAllFrMouse();
            }
            setConnectionFlag(mousePresent());
            takeStateFromFiles();
        }
    } else {
        logDebug(LogLayer::Device, "MONITORCLOSE:dwDeviceID=" + hex16(state.deviceId));
        std::erase_if(m_present,
                      [&](const DeviceState& s) { return s.deviceId == state.deviceId; });
        setConnectionFlag(mousePresent());
    }
}

void DeviceConnection::onInput(uint16_t deviceId, std::span<const uint8_t> report) const {
    logDebug(LogLayer::Device,
             "ID:" + hex16(deviceId) + ", Length=" + std::to_string(report.size()) + ": " +
                 formatReportBytes(report.first(std::min<std::size_t>(report.size(), 9))));
    const InputEvent event = decodeInputReport(report);
    switch (event.kind) {
    case InputEvent::Kind::DpiStage:
    case InputEvent::Kind::Profile:
    case InputEvent::Kind::PollingRate:
    case InputEvent::Kind::LightingMode:
        m_hooks.mouseReported(event);
        break;
    case InputEvent::Kind::HostFunction:
        if (event.value >= 17 && event.value <= 38) {
            m_hooks.hostAction(event.value);
        }
        break;
    case InputEvent::Kind::Ignored:
        break;
    }
}

void DeviceConnection::followMouse(const InputEvent& event) {
    if (!m_state.connected) {
        return;
    }
    MouseState state = m_state;
    switch (event.kind) {
    case InputEvent::Kind::Profile:
        if (event.value < 0 || event.value >= kProfileCount) {
            return;
        }
        // The files follow the mouse, so that whatever reads them next shows this profile.
        m_profiles.GroupID = event.value;
        if (!ProfileFile::writeActiveProfile(m_profiles, m_dataFolder)) {
            logWarning(LogLayer::Device,
                       "cannot record the mouse's profile in " + m_dataFolder.string());
        }
        state = stateAt(event.value, m_profiles.profiles[event.value].DPI,
                        m_profiles.profiles[event.value].PollingRate);
        break;
    case InputEvent::Kind::DpiStage:
        state = stateAt(state.activeProfile, event.value, state.pollingRate);
        break;
    case InputEvent::Kind::PollingRate:
        state.pollingRate = event.value;
        break;
    default:
        return;
    }
    setState(state);
}

void DeviceConnection::QueryAllFrMouse() {
    logDebug(LogLayer::Device, "QueryAllFrMouse");
    m_link.clearFailure();
    m_hooks.takeOverPointerSpeed(m_profiles);
    beginBatch(m_link);
    readActiveProfile(m_link, m_profiles);
    readLighting(m_link, m_profiles);
    readPollingRates(m_link, m_profiles);
    readDpi(m_link, m_profiles);
    for (int slot = 0; slot < MacroLibrary::kDeviceSlots; ++slot) {
        MacroTransfer::readMacroSlot(m_link, m_library, slot);
    }
    for (int k = 0; k < kProfileCount; ++k) {
        for (int b = 0; b < kButtonCount; ++b) {
            readButton(m_link, m_profiles, k, b);
        }
    }
    endBatch(m_link);
    if (m_link.failed()) {
        // A read the mouse did not answer decodes as zeros; writing those would overwrite
        // the user's settings with nothing.
        logWarning(LogLayer::Device,
                   "the mouse did not answer every read; the profile files stay as they are");
        reload();
        return;
    }
    if (!ProfileFile::writeAll(m_profiles, m_dataFolder)) {
        logWarning(LogLayer::Device, "cannot write the profile files in " + m_dataFolder.string());
    }
    m_hooks.readBackFinished();
}

RequestOutcome DeviceConnection::finishUnfinishedWrite() {
    logWarning(LogLayer::Device,
               "the last write into the mouse did not finish: the profile files and the macros "
               "go into the mouse again, instead of the mouse being read over them");
    m_link.clearFailure();
    if (!reload()) {
        // Defaults in place of what the user chose would be the loss the mark is there to
        // prevent; the mark stays until the file can be read.
        logWarning(LogLayer::Device,
                   unreadableFiles() + "; the mouse is not written until it can be read");
        return RequestOutcome::FilesUnreadable;
    }
    RequestOutcome result = SendAll2Mouse();
    for (int slot = 0; result == RequestOutcome::Done && slot < MacroLibrary::kSlots; ++slot) {
        if (!m_library.nameInSlot(slot).empty()) {
            result = outcome(transferMacroSlot({DeviceRequest::Kind::UploadMacro, 0, 0, slot}));
        }
    }
    if (result == RequestOutcome::Done) {
        m_unfinished.clear();
    }
    return result;
}

bool DeviceConnection::progressTo(int position) {
    if (m_link.failed()) {
        return false;
    }
    m_progress.setPosition(position);
    return true;
}

RequestOutcome DeviceConnection::brokeOff() {
    logWarning(LogLayer::Device, "the full write broke off: a report did not reach the mouse");
    m_progress.close();
    return RequestOutcome::NotWritten;
}

RequestOutcome DeviceConnection::SendAll2Mouse() {
    m_unfinished.mark();
    m_progress.show();
    m_progress.setPosition(0);
    beginBatch(m_link);
    zeroAddress3E(m_link);
    writeLighting(m_link, m_profiles);
    if (!progressTo(5)) {
        return brokeOff();
    }
    writePollingRates(m_link, m_profiles, ApplyAfter::No);
    if (!progressTo(10)) {
        return brokeOff();
    }
    writeScrollLines(m_link, m_profiles);
    if (!progressTo(15)) {
        return brokeOff();
    }
    writeDpiSelection(m_link, m_profiles, ApplyAfter::Yes);
    if (!progressTo(20)) {
        return brokeOff();
    }
    for (int s = 0; s < 5; ++s) {
        writeDpiStage(m_link, m_profiles, s);
    }
    if (!progressTo(25)) {
        return brokeOff();
    }
    apply(m_link, kApplyDpiStages);
    writeActiveProfile(m_link, m_profiles, ApplyAfter::Yes);
    if (!progressTo(30)) {
        return brokeOff();
    }
    for (int k = 0; k < kProfileCount; ++k) {
        if (!progressTo(30 + 10 * k)) {
            return brokeOff();
        }
        for (int b = 0; b < kButtonCount; ++b) {
            writeButton(m_link, m_profiles, k, b, m_library);
        }
    }
    apply(m_link, kApplyLighting);
    apply(m_link, kApplyProfile);
    apply(m_link, kApplyDpi);
    apply(m_link, kApplyPollingRate);
    endBatch(m_link);
    if (m_link.failed()) {
        return brokeOff();
    }
    logDebug(LogLayer::Device, "SendAll2Mouse");
    m_progress.setPosition(100);
    m_link.pause(std::chrono::milliseconds(200));
    m_progress.close();
    return RequestOutcome::Done;
}

bool DeviceConnection::transferMacroSlot(const DeviceRequest& request) {
    m_unfinished.mark();
    beginBatch(m_link);
    const auto result = request.kind == DeviceRequest::Kind::UploadMacro
                            ? MacroTransfer::writeMacroSlot(m_link, m_library, request.slot)
                            : MacroTransfer::clearMacroSlot(m_link, request.slot);
    endBatch(m_link);
    return result == MacroTransfer::Result::Sent;
}

RequestOutcome DeviceConnection::outcome(bool written) const {
    if (written && !m_link.failed()) {
        return RequestOutcome::Done;
    }
    if (!mousePresent()) {
        logDebug(LogLayer::Device, "no mouse is plugged in; nothing written");
        return RequestOutcome::NoMouse;
    }
    return RequestOutcome::NotWritten;
}

RequestOutcome DeviceConnection::writeEverything() {
    m_hooks.applyPointerSettings(m_profiles);
    if (!writable()) {
        return outcome(false);
    }
    const RequestOutcome result = SendAll2Mouse();
    if (result == RequestOutcome::Done) {
        takeStateFromFiles();
    }
    return result;
}

RequestOutcome DeviceConnection::activateProfile(int profile) {
    const bool recorded = m_profiles.GroupID == profile;
    m_profiles.GroupID = profile;
    m_hooks.applyPointerSettings(m_profiles);
    RequestOutcome result = outcome(false);
    if (mousePresent()) {
        m_unfinished.mark();
        if (m_linkOpen) {
            writeActiveProfile(m_link, m_profiles, ApplyAfter::Yes);
        }
        apply(m_link, kApplyLighting);
        apply(m_link, kApplyDpi);
        apply(m_link, kApplyPollingRate);
        result = outcome(m_linkOpen);
    }
    // The mouse first: replacing five files takes longer than switching it. A program that
    // wrote the files before it asked has recorded the profile already.
    if (!recorded && !ProfileFile::writeActiveProfile(m_profiles, m_dataFolder)) {
        logWarning(LogLayer::Device,
                   "cannot record the active profile in " + m_dataFolder.string());
    }
    if (result == RequestOutcome::Done) {
        takeStateFromFiles();
    }
    return result;
}

RequestOutcome DeviceConnection::handle(const DeviceRequest& request) {
    if (const auto reason = invalidRequestReason(request)) {
        logWarning(LogLayer::Device, "request refused: " + *reason);
        return RequestOutcome::InvalidArgument;
    }
    m_link.clearFailure();
    // A write that did not finish before stays marked until a full write brings the whole
    // mouse in line; this request's own mark goes when it ends well.
    const bool unfinishedBefore = m_unfinished.marked();
    const RequestOutcome result = handleValid(request);
    if (result == RequestOutcome::Done &&
        (!unfinishedBefore || request.kind == DeviceRequest::Kind::WriteAll)) {
        m_unfinished.clear();
    }
    return result;
}

bool DeviceConnection::readsProfiles(const DeviceRequest& request) {
    return request.kind != DeviceRequest::Kind::UploadMacro &&
           request.kind != DeviceRequest::Kind::ClearMacroSlot;
}

RequestOutcome DeviceConnection::handleValid(const DeviceRequest& request) {
    if (readsProfiles(request) && !reload()) {
        logWarning(LogLayer::Device,
                   "request refused: " + unreadableFiles() + "; nothing was written");
        return RequestOutcome::FilesUnreadable;
    }
    switch (request.kind) {
    case DeviceRequest::Kind::WriteAll:
        return writeEverything();
    case DeviceRequest::Kind::ActivateProfile:
        return activateProfile(request.profile);
    case DeviceRequest::Kind::WriteLighting:
        if (!writable()) {
            return outcome(false);
        }
        m_unfinished.mark();
        writeLighting(m_link, m_profiles);
        apply(m_link, kApplyLighting);
        return outcome(true);
    case DeviceRequest::Kind::WritePollingRates: {
        if (!writable()) {
            return outcome(false);
        }
        m_unfinished.mark();
        writePollingRates(m_link, m_profiles, ApplyAfter::Yes);
        const RequestOutcome result = outcome(true);
        if (result == RequestOutcome::Done) {
            takeStateFromFiles();
        }
        return result;
    }
    case DeviceRequest::Kind::WriteButton:
        if (!writable()) {
            return outcome(false);
        }
        m_unfinished.mark();
        writeButton(m_link, m_profiles, request.profile, request.button, m_library);
        return outcome(true);
    case DeviceRequest::Kind::UploadMacro:
    case DeviceRequest::Kind::ClearMacroSlot:
        return outcome(writable() && transferMacroSlot(request));
    }
    return RequestOutcome::InvalidArgument;
}

} // namespace oblen
