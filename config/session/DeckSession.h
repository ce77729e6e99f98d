#pragma once

#include "config/session/AgentClient.h"
#include "config/session/DeckProblem.h"
#include "settings/NoticeSettings.h"
#include "settings/ProfileSet.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oblen {

// The configuration program's working state and everything it does with it, without a
// widget: the five profiles as edited, the displayed profile, whether a mouse is connected,
// the commands that write the profile files and then ask the agent, and the reactions to
// what the agent reports. Pages read from it and change profiles only through it; they
// follow its signals.
class DeckSession : public QObject {
    Q_OBJECT

  public:
    using Result = std::optional<DeckProblem>;

    DeckSession(std::filesystem::path dataFolder, AgentClient& agent, QObject* parent = nullptr);

    // Reads the five profile files and the connection flag, and follows the agent's reports.
    void load();

    const ProfileSet& profiles() const { return m_set; }
    // The profile the pages show; it is also the active profile the files get.
    int displayedProfile() const { return m_set.GroupID; }
    const ProfileRecord& displayed() const { return m_set.profiles[m_set.GroupID]; }
    bool devicePresent() const { return m_devicePresent; }
    bool agentRunning() const { return m_agent.isRunning(); }
    // True while a request to the agent waits for its answer.
    bool busy() const { return m_agent.busy(); }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }
    // The agent the commands go to; the macro editor tells it of its changes itself.
    AgentClient& agent() { return m_agent; }

    // The commands. Each writes the files and returns their problem, which it also signals,
    // or nothing; then it asks the agent without waiting, and signals the problem the answer
    // brings (a request the agent is not running for counts as gone through).
    // Writes all five files, then asks the agent to write them into the mouse.
    Result apply();
    // A profile button: shows profile index, writes all files, asks the agent to switch.
    Result chooseProfile(int index);
    // Reads an exported profile into the displayed one; changes nothing when it cannot. Values
    // out of range are replaced, and ImportRepaired told once the window takes input again.
    Result importProfile(const std::filesystem::path& file);
    // The values the last import replaced, as one line: "PollingRate=99, LedMode1=77".
    std::string importRepairsText() const;
    Result exportProfile(const std::filesystem::path& file);
    Result resetProfile();
    Result resetAll();

    // A change of the displayed profile that stays in memory until the next full write.
    void editDisplayed(const std::function<void(ProfileRecord&)>& change);
    // Whether the profiles as edited differ from what the files hold.
    bool hasUnsavedEdits() const { return m_set != m_saved; }
    // Drops the edits not yet written: the profiles are the files' again.
    void discardEdits();
    // A lighting change of the displayed profile: written at once and sent to the mouse.
    Result changeLighting(const std::function<void(ProfileRecord&)>& change);

    // Whether the agent shows the changes made on the mouse as desktop notices; the switch is
    // read anew each time, since tunectl may have turned it meanwhile.
    bool mouseNotices() { return m_notices.mouseChanges(); }
    Result setMouseNotices(bool shown);

    // Runs then once the request under way has been answered and its problem told; at once
    // when none is under way.
    void whenIdle(std::function<void()> then);

    // What the agent and the desktop report. What comes while a request waits is handled
    // after it, in its order.
    void onConnectedChanged(bool connected);
    void onProfileChangedOnMouse(int profile);
    void onDpiStageChangedOnMouse(int stage);
    void onPollingRateChangedOnMouse(int code);
    void onLightingChangedOnMouse(int mode);
    void onReadBackFinished();
    void onPointerSpeedTakenOver(int speed);
    void requestComeForward();
    void requestClose();
    // The "Profiles by application" dialog is wanted (page 4, the tray, a second start).
    void requestApplicationProfiles();

  signals:
    // Every page shows the displayed profile anew (start, reload, other profile, import, reset).
    void refreshRequested();
    void dpiStageReported();
    void pollingRateReported();
    // The mode as the mouse reported it; it may be outside the modes the page shows.
    void lightingModeReported(int mode);
    // Something in the data folder changed (tunectl may have turned the notices switch).
    void dataFolderChanged();
    void pointerSpeedReported();
    void deviceReported(bool present);
    // The agent has come up; what it reports of the mouse for a moment is its start-up.
    void agentAppeared();
    void busyChanged(bool busy);
    // Edits not yet written appeared or went (apply, discard, reload).
    void unsavedEditsChanged(bool unsaved);
    // The agent wrote the profiles into the mouse.
    void savedToMouse();
    void problemOccurred(DeckProblem problem);
    void comeForwardRequested();
    void closeRequested();
    void applicationProfilesRequested();

  private:
    enum class FileWrite { All, Lighting };

    Result writeAndTell(FileWrite files, AgentCall request);
    void tellAnswer(FileWrite files, AgentReply reply);
    // A change the files hold as well: the edits besides it stay unsaved.
    void changeSaved(const std::function<void(ProfileSet&)>& change);
    void noteUnsavedEdits();
    Result report(Result result);
    // Runs the reaction now, or after the request under way.
    void react(std::function<void()> reaction);
    void flush();
    void readDeviceFlag();
    void watchDataFolder();

    std::filesystem::path m_dataFolder;
    std::vector<std::string> m_importRepairs;
    AgentClient& m_agent;
    ProfileSet m_set;
    // The profiles as the files hold them.
    ProfileSet m_saved;
    bool m_unsavedShown = false;
    bool m_devicePresent = false;
    NoticeSettings m_notices;
    QFileSystemWatcher m_dataFolderWatch;
    std::deque<std::function<void()>> m_waiting;
};

} // namespace oblen
