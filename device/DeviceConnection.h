#pragma once

#include "device/DeviceAccess.h"
#include "device/DeviceLink.h"
#include "device/DeviceRequest.h"
#include "device/MouseState.h"
#include "device/ProtocolCodec.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileSet.h"
#include "settings/UnfinishedWrite.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oblen {

// Shows how far a full write has got (0-100).
class ProgressSink {
  public:
    virtual ~ProgressSink() = default;
    virtual void show() = 0;
    virtual void setPosition(int position) = 0;
    virtual void close() = 0;
};

// What the connection asks of the agent around it; each does nothing unless given.
struct ConnectionHooks {
    // A change the user made on the mouse (profile, DPI stage, polling rate, lighting); runs
    // on the transport's thread.
    std::function<void(const InputEvent&)> mouseReported = [](const InputEvent&) {};
    // A host function the mouse asked for; runs on the transport's thread.
    std::function<void(int code)> hostAction = [](int) {};
    // The read-back has rewritten the profile and macro files.
    std::function<void()> readBackFinished = [] {};
    // state() may have changed.
    std::function<void()> stateChanged = [] {};
    // The desktop's pointer speed into the active profile (in memory only).
    std::function<void(ProfileSet&)> takeOverPointerSpeed = [](ProfileSet&) {};
    // The active profile's pointer and double-click settings onto the desktop.
    std::function<void(const ProfileSet&)> applyPointerSettings = [](const ProfileSet&) {};
    // A write that broke off before was taken up again at this connection; how it went.
    std::function<void(RequestOutcome)> unfinishedWriteFinished = [](RequestOutcome) {};
};

// The agent's side of the link to the mouse: the list of the mouse's collections, when the
// mouse counts as connected, the full read-back when it arrives, and the writes that the
// agent's requests ask for. Not thread-safe: everything but onInput runs on one thread.
//
// The connection flag "Device" is 1 only while a configuration collection of the mouse is
// plugged in (and, after an arrival, once it has been read back), so that the configuration
// program never offers to write to a mouse that is not there.
class DeviceConnection {
  public:
    DeviceConnection(DeviceAccess& access, std::filesystem::path dataFolder, ConnectionHooks hooks,
                     ProgressSink& progress, DeviceLink::Pause pause);

    // Configures and starts the device access; notify must hand each notification to
    // onNotification on the connection's thread.
    void open(const DeviceConfig& config, DeviceAccess::NotifyCallback notify);
    // The agent ends: the flag says that no mouse is connected.
    void close();
    void onNotification(const DeviceState& state);
    // An input report; touches nothing of the connection's state.
    void onInput(uint16_t deviceId, std::span<const uint8_t> report) const;
    // What the mouse reported, taken into the state on the connection's thread; a profile
    // chosen on the mouse is recorded in the profile files, as a read-back would.
    void followMouse(const InputEvent& event);

    // Reads the files and brings the mouse in line with them as the request asks. A request
    // that names no profile, button or slot of the mouse, or whose profile files cannot all be
    // read, does nothing at all.
    RequestOutcome handle(const DeviceRequest& request);
    // Which file the last reading could not take, and why ("cannot read FILE: REASON");
    // empty when every file was read.
    std::string unreadableFiles() const;

    // Leaves the files as they are when the mouse does not answer every read.
    void QueryAllFrMouse();
    // After a write that did not finish (the agent ended, the mouse went away), the files hold
    // what the user chose and the mouse a mix: the files and every macro of the library go
    // into the mouse again, instead of the mouse being read over them.
    RequestOutcome finishUnfinishedWrite();
    // Ends early, closing the progress window, at the first report the mouse did not get.
    RequestOutcome SendAll2Mouse();

    bool linkOpen() const { return m_linkOpen; }
    // Whether a configuration collection of the mouse is plugged in now.
    bool mousePresent() const;
    const std::vector<DeviceState>& devices() const { return m_devices; }
    const ProfileSet& profiles() const { return m_profiles; }
    const MouseState& state() const { return m_state; }
    // The agent's start: the desktop's pointer speed into the active profile.
    void setActivePointerSpeed(int32_t speed);

  private:
    // False when a profile file cannot be read; that file's profile then holds defaults.
    bool reload();
    void setConnectionFlag(bool connected);
    void setState(const MouseState& state);
    // The mouse holds what the files say: its active profile and that profile's settings.
    void takeStateFromFiles();
    // The state with the given profile and stage, the stage's resolution from the files.
    MouseState stateAt(int profile, int stage, int pollingRate) const;
    bool writable() const { return m_linkOpen && mousePresent(); }
    RequestOutcome writeEverything();
    RequestOutcome activateProfile(int profile);
    bool progressTo(int position);
    RequestOutcome brokeOff();
    bool transferMacroSlot(const DeviceRequest& request);
    RequestOutcome outcome(bool written) const;
    static bool readsProfiles(const DeviceRequest& request);
    RequestOutcome handleValid(const DeviceRequest& request);

    DeviceAccess& m_access;
    std::filesystem::path m_dataFolder;
    ConnectionHooks m_hooks;
    ProgressSink& m_progress;
    DeviceLink m_link;
    MacroLibrary m_library;
    std::vector<DeviceState> m_devices; // every arrival, as it came
    std::vector<DeviceState> m_present; // the collections plugged in now, oldest first
    bool m_linkOpen = false;
    ProfileSet m_profiles;
    std::optional<ProfileFile::UnreadableProfile> m_unreadable;
    MouseState m_state;
    UnfinishedWrite m_unfinished;
};

} // namespace oblen
