#include "DeviceConnection.h"

#include "AgentMessage.h"

#include "DeviceProtocol.h"
#include "Log.h"
#include "MacroTransfer.h"
#include "ProfileFile.h"
#include "ProtocolCodec.h"
#include "SharedFlags.h"
#include "WireFormat.h"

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
      m_library(m_dataFolder) {
    reload();
}

void DeviceConnection::reload() {
    ProfileFile::load(m_profiles, m_dataFolder);
}

void DeviceConnection::setActivePointerSpeed(int32_t speed) {
    if (m_profiles.GroupID >= 0 && m_profiles.GroupID < kProfileCount) {
        m_profiles.profiles[m_profiles.GroupID].MouseSensitivity = speed;
    }
}

void DeviceConnection::setConnectionFlag(bool connected) {
    SharedFlags(m_dataFolder).setDevice(connected);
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
    if (m_writingAll) {
        m_heldNotifications.push_back(state);
        return;
    }
    if (state.state == 1) {
        logDebug("MONITOROPEN:dwDeviceID=" + hex16(state.deviceId));
        m_devices.push_back(state);
        m_present.push_back(state);
        // Both collections of the mouse are there once the list's length is even.
        if (m_devices.size() % 2 == 0) {
            m_linkOpen = true;
            QueryAllFrMouse();
            setConnectionFlag(mousePresent());
            m_hooks.postDeviceChanged();
        }
    } else {
        logDebug("MONITORCLOSE:dwDeviceID=" + hex16(state.deviceId));
        std::erase_if(m_present,
                      [&](const DeviceState& s) { return s.deviceId == state.deviceId; });
        setConnectionFlag(mousePresent());
        m_hooks.postDeviceChanged();
    }
}

void DeviceConnection::onInput(uint16_t deviceId, std::span<const uint8_t> report) const {
    logDebug("ID:" + hex16(deviceId) + ", Length=" + std::to_string(report.size()) + ": " +
             formatReportBytes(report.first(std::min<std::size_t>(report.size(), 9))));
    const InputEvent event = decodeInputReport(report);
    switch (event.kind) {
    case InputEvent::Kind::DpiStage:
        m_hooks.postMouseEvent(8, event.value);
        break;
    case InputEvent::Kind::Profile:
        m_hooks.postMouseEvent(9, event.value);
        break;
    case InputEvent::Kind::PollingRate:
        m_hooks.postMouseEvent(10, event.value);
        break;
    case InputEvent::Kind::LightingMode:
        m_hooks.postMouseEvent(11, event.value);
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

void DeviceConnection::QueryAllFrMouse() {
    logDebug("QueryAllFrMouse");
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
        logWarning("the mouse did not answer every read; the profile files stay as they are");
        reload();
        return;
    }
    if (!ProfileFile::writeAll(m_profiles, m_dataFolder)) {
        logWarning("cannot write the profile files in " + m_dataFolder.string());
    }
    m_hooks.postMouseEvent(kEventReadBack, 0);
}

bool DeviceConnection::progressTo(int position) {
    if (m_link.failed()) {
        return false;
    }
    m_progress.setPosition(position);
    return true;
}

int64_t DeviceConnection::brokeOff() {
    logWarning("the full write broke off: a report did not reach the mouse");
    m_progress.close();
    return kAnswerMouseNotWritten;
}

int64_t DeviceConnection::SendAll2Mouse() {
    m_writingAll = true;
    const int64_t answer = writeAll();
    m_writingAll = false;
    for (const DeviceState& state : std::exchange(m_heldNotifications, {})) {
        onNotification(state);
    }
    return answer;
}

int64_t DeviceConnection::writeAll() {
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
    logDebug("SendAll2Mouse");
    m_progress.setPosition(100);
    m_link.pause(std::chrono::milliseconds(200));
    m_progress.close();
    return kAnswerDone;
}

bool DeviceConnection::transferMacroSlot(int64_t slot, int64_t lParam) {
    if (slot < 0 || slot >= MacroLibrary::kDeviceSlots) {
        logWarning("macro slot " + std::to_string(slot) + " refused: not 0-19");
        return false;
    }
    beginBatch(m_link);
    const auto result =
        lParam == 0 ? MacroTransfer::writeMacroSlot(m_link, m_library, static_cast<int>(slot))
                    : MacroTransfer::clearMacroSlot(m_link, static_cast<int>(slot));
    endBatch(m_link);
    return result == MacroTransfer::Result::Sent;
}

int64_t DeviceConnection::handleMessage(uint32_t message, int64_t wParam, int64_t lParam) {
    if (m_writingAll) {
        logWarning("message " + std::to_string(message) + " refused: a full write is under way");
        return kAnswerMouseNotWritten;
    }
    m_link.clearFailure();
    bool written = false; // whether everything asked reached the mouse, failed reports aside
    switch (message) {
    case kMsgWriteAll:
        reload();
        m_hooks.applyPointerSettings(m_profiles);
        if (writable()) {
            return SendAll2Mouse();
        }
        break;
    case kMsgSwitchProfile:
        reload();
        m_hooks.applyPointerSettings(m_profiles);
        if (!mousePresent()) {
            break;
        }
        if (m_linkOpen) {
            writeActiveProfile(m_link, m_profiles, ApplyAfter::Yes);
        }
        apply(m_link, kApplyLighting);
        apply(m_link, kApplyDpi);
        apply(m_link, kApplyPollingRate);
        written = m_linkOpen;
        break;
    case kMsgWriteLighting:
        reload();
        if (writable()) {
            writeLighting(m_link, m_profiles);
            apply(m_link, kApplyLighting);
            written = true;
        }
        break;
    case kMsgWritePollingRates:
        reload();
        if (writable()) {
            writePollingRates(m_link, m_profiles, ApplyAfter::Yes);
            written = true;
        }
        break;
    case kMsgWriteButton:
        reload();
        if (writable() && wParam >= 0 && wParam < kProfileCount && lParam >= 0 &&
            lParam < kButtonCount) {
            writeButton(m_link, m_profiles, static_cast<int>(wParam), static_cast<int>(lParam),
                        m_library);
            written = true;
        }
        break;
    case kMsgMacroSlot:
        written = writable() && transferMacroSlot(wParam, lParam);
        break;
    default:
        return kAnswerDone;
    }
    if (!mousePresent()) {
        logDebug("message " + std::to_string(message) +
                 ": no mouse is plugged in; nothing written");
    }
    return written && !m_link.failed() ? kAnswerDone : kAnswerMouseNotWritten;
}

} // namespace oblen
