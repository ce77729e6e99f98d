#include "DeviceConnection.h"

#include "AgentMessage.h"

#include "DeviceProtocol.h"
#include "Log.h"
#include "MacroTransfer.h"
#include "ProfileFile.h"
#include "ProtocolCodec.h"
#include "SharedFlags.h"
#include "WireFormat.h"

#include <chrono>
#include <cstdio>

namespace oblen {
namespace {

using namespace DeviceProtocol;

std::string hex16(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value & 0xFFFF);
    return text;
}

} // namespace

DeviceConnection::DeviceConnection(DeviceAccess& access, std::filesystem::path dataFolder, ConnectionHooks hooks,
                                   ProgressSink& progress, DeviceLink::Pause pause)
    : m_access(access), m_dataFolder(std::move(dataFolder)), m_hooks(std::move(hooks)), m_progress(progress),
      m_link(access, [this] { return findDeviceId(m_devices); }, std::move(pause)), m_library(m_dataFolder) {
    reload();
}

void DeviceConnection::reload() { ProfileFile::load(m_profiles, m_dataFolder); }

void DeviceConnection::setActivePointerSpeed(int32_t speed) {
    if (m_profiles.GroupID >= 0 && m_profiles.GroupID < kProfileCount) {
        m_profiles.profiles[m_profiles.GroupID].MouseSensitivity = speed;
    }
}

void DeviceConnection::setConnectionFlag(bool connected) { SharedFlags(m_dataFolder).setDevice(connected); }

void DeviceConnection::open(const DeviceConfig& config, DeviceAccess::NotifyCallback notify) {
    m_linkOpen = false;
    m_access.configure(config);
    m_access.setInputCallback([this](uint16_t id, std::span<const uint8_t> report) { onInput(id, report); });
    m_linkOpen = m_access.start(std::move(notify));
    setConnectionFlag(m_linkOpen);
}

void DeviceConnection::onNotification(const DeviceState& state) {
    if (state.state == 1) {
        logDebug("MONITOROPEN:dwDeviceID=" + hex16(state.deviceId));
        m_devices.push_back(state);
        // Both collections of the mouse are there once the list's length is even.
        if (m_devices.size() % 2 == 0) {
            m_linkOpen = true;
            QueryAllFrMouse();
            setConnectionFlag(true);
            m_hooks.postDeviceChanged();
        }
    } else {
        logDebug("MONITORCLOSE:dwDeviceID=" + hex16(state.deviceId));
        setConnectionFlag(false);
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
    if (!ProfileFile::writeAll(m_profiles, m_dataFolder)) {
        logWarning("cannot write the profile files in " + m_dataFolder.string());
    }
    m_hooks.postMouseEvent(0, 0);
}

void DeviceConnection::SendAll2Mouse() {
    m_progress.show();
    m_progress.setPosition(0);
    beginBatch(m_link);
    zeroAddress3E(m_link);
    writeLighting(m_link, m_profiles);
    m_progress.setPosition(5);
    writePollingRates(m_link, m_profiles, ApplyAfter::No);
    m_progress.setPosition(10);
    writeScrollLines(m_link, m_profiles);
    m_progress.setPosition(15);
    writeDpiSelection(m_link, m_profiles, ApplyAfter::Yes);
    m_progress.setPosition(20);
    for (int s = 0; s < 5; ++s) {
        writeDpiStage(m_link, m_profiles, s);
    }
    m_progress.setPosition(25);
    apply(m_link, kApplyDpiStages);
    writeActiveProfile(m_link, m_profiles, ApplyAfter::Yes);
    m_progress.setPosition(30);
    for (int k = 0; k < kProfileCount; ++k) {
        m_progress.setPosition(30 + 10 * k);
        for (int b = 0; b < kButtonCount; ++b) {
            writeButton(m_link, m_profiles, k, b, m_library);
        }
    }
    apply(m_link, kApplyLighting);
    apply(m_link, kApplyProfile);
    apply(m_link, kApplyDpi);
    apply(m_link, kApplyPollingRate);
    endBatch(m_link);
    logDebug("SendAll2Mouse");
    m_progress.setPosition(100);
    m_link.pause(std::chrono::milliseconds(200));
    m_progress.close();
}

int64_t DeviceConnection::handleMessage(uint32_t message, int64_t wParam, int64_t lParam) {
    switch (message) {
    case kMsgWriteAll:
        reload();
        m_hooks.applyPointerSettings(m_profiles);
        if (m_linkOpen) {
            SendAll2Mouse();
        }
        break;
    case kMsgSwitchProfile:
        reload();
        m_hooks.applyPointerSettings(m_profiles);
        if (m_linkOpen) {
            writeActiveProfile(m_link, m_profiles, ApplyAfter::Yes);
        }
        apply(m_link, kApplyLighting);
        apply(m_link, kApplyDpi);
        apply(m_link, kApplyPollingRate);
        break;
    case kMsgWriteLighting:
        reload();
        if (m_linkOpen) {
            writeLighting(m_link, m_profiles);
            apply(m_link, kApplyLighting);
        }
        break;
    case kMsgWritePollingRates:
        reload();
        if (m_linkOpen) {
            writePollingRates(m_link, m_profiles, ApplyAfter::Yes);
        }
        break;
    case kMsgWriteButton:
        reload();
        if (m_linkOpen && wParam >= 0 && wParam < kProfileCount && lParam >= 0 && lParam < kButtonCount) {
            writeButton(m_link, m_profiles, static_cast<int>(wParam), static_cast<int>(lParam), m_library);
        }
        break;
    case kMsgMacroSlot:
        if (m_linkOpen) {
            const int slot = wParam >= 0 && wParam < MacroLibrary::kDeviceSlots ? static_cast<int>(wParam) : -1;
            if (slot < 0) {
                logWarning("macro slot " + std::to_string(wParam) + " refused: not 0-19");
                break;
            }
            beginBatch(m_link);
            if (lParam == 0) {
                MacroTransfer::writeMacroSlot(m_link, m_library, slot);
            } else {
                MacroTransfer::clearMacroSlot(m_link, slot);
            }
            endBatch(m_link);
        }
        break;
    default:
        break;
    }
    return 0;
}

} // namespace oblen
