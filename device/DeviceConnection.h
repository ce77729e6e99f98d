#pragma once

#include "DeviceAccess.h"
#include "DeviceLink.h"
#include "MacroLibrary.h"
#include "ProfileSet.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace oblen {

// Shows how far a full write has got (0-100). show() may run the event loop until the window
// is on screen; the connection takes no requests and no notifications meanwhile.
class ProgressSink {
  public:
    virtual ~ProgressSink() = default;
    virtual void show() = 0;
    virtual void setPosition(int position) = 0;
    virtual void close() = 0;
};

// What the connection asks of the agent around it.
struct ConnectionHooks {
    // Posts to the configuration program (when it runs): 5397 with kind and value, and 1245.
    std::function<void(int64_t kind, int64_t value)> postMouseEvent;
    std::function<void()> postDeviceChanged;
    // The desktop's pointer speed into the active profile (in memory only).
    std::function<void(ProfileSet&)> takeOverPointerSpeed;
    // The active profile's pointer and double-click settings onto the desktop.
    std::function<void(const ProfileSet&)> applyPointerSettings;
    // A host function the mouse asked for; runs on the transport's thread.
    std::function<void(int code)> hostAction;
};

// The agent's side of the link to the mouse: the list of the mouse's collections, when the
// mouse counts as connected, the full read-back when it arrives, and the writes that the
// configuration program's messages ask for. Runs on the agent's thread, except onInput.
//
// The connection flag "Device" is 1 only while a configuration collection of the mouse is
// plugged in (and, after an arrival, once it has been read back), so that the configuration
// program never offers to write to a mouse that is not there.
class DeviceConnection {
  public:
    DeviceConnection(DeviceAccess& access, std::filesystem::path dataFolder, ConnectionHooks hooks,
                     ProgressSink& progress, DeviceLink::Pause pause);

    // Configures and starts the device access; notify must hand each notification to
    // onNotification on the agent's thread.
    void open(const DeviceConfig& config, DeviceAccess::NotifyCallback notify);
    // The agent ends: the flag says that no mouse is connected.
    void close();
    void onNotification(const DeviceState& state);
    // An input report; touches nothing of the connection's state.
    void onInput(uint16_t deviceId, std::span<const uint8_t> report) const;
    // 1246, 1250, 1251, 1247, 5398 and 5396. Answers kAnswerDone when the mouse holds what was
    // asked, else kAnswerMouseNotWritten: no configuration collection is plugged in, the
    // request named no profile, button or slot of the mouse, or a report did not reach it.
    // The files are read either way, except by a request that comes while a full write is
    // under way: that one is refused.
    int64_t handleMessage(uint32_t message, int64_t wParam, int64_t lParam);

    // Leaves the files as they are when the mouse does not answer every read.
    void QueryAllFrMouse();
    // Ends early, closing the progress window, at the first report the mouse did not get.
    // Notifications that arrive meanwhile are handled when it is over.
    int64_t SendAll2Mouse();

    bool linkOpen() const { return m_linkOpen; }
    // Whether a configuration collection of the mouse is plugged in now.
    bool mousePresent() const;
    const std::vector<DeviceState>& devices() const { return m_devices; }
    const ProfileSet& profiles() const { return m_profiles; }
    // The agent's start: the desktop's pointer speed into the active profile.
    void setActivePointerSpeed(int32_t speed);

  private:
    void reload();
    void setConnectionFlag(bool connected);
    bool writable() const { return m_linkOpen && mousePresent(); }
    int64_t writeAll();
    bool progressTo(int position);
    int64_t brokeOff();
    bool transferMacroSlot(int64_t slot, int64_t lParam);

    DeviceAccess& m_access;
    std::filesystem::path m_dataFolder;
    ConnectionHooks m_hooks;
    ProgressSink& m_progress;
    DeviceLink m_link;
    MacroLibrary m_library;
    std::vector<DeviceState> m_devices; // every arrival, as it came
    std::vector<DeviceState> m_present; // the collections plugged in now, oldest first
    bool m_linkOpen = false;
    bool m_writingAll = false;
    std::vector<DeviceState> m_heldNotifications; // arrived during a full write
    ProfileSet m_profiles;
};

} // namespace oblen
