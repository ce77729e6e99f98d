#pragma once

#include "platform/AgentCalls.h"
#include "platform/AgentReply.h"

#include <QDBusServiceWatcher>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Generated; its header brings all of Qt D-Bus, so it stays out of this one, which most of the
// configuration program includes.
class AgentProxy;

namespace oblen {

// The configuration program's link to the agent: its requests, made without waiting, and
// what the agent reports of the mouse. Requests run one batch at a time, each call once the
// one before has answered; busy() holds from the first call to the last answer, and the
// window refuses input meanwhile. A request to an agent that does not run is not delivered
// (NotRunning), unless the request asks for the agent to be started and sent again.
class AgentClient : public QObject {
    Q_OBJECT

  public:
    using Done = std::function<void(AgentReply)>;
    // What a request does when no agent runs.
    enum class WhenNotRunning { GiveUp, StartAgent };
    // How long a started agent has to appear on the bus.
    static constexpr std::chrono::milliseconds kStartWait{5000};

    explicit AgentClient(QObject* parent = nullptr);
    ~AgentClient() override;

    // Whether the agent runs now.
    bool isRunning() const;
    bool busy() const { return m_running; }
    // How the agent is started for a request that asks for it; without, it is not.
    void setStarter(std::function<void()> start) { m_start = std::move(start); }

    // Asks the agent how it follows the focused application; focusStateChanged and
    // focusedApplicationChanged tell the answer (nothing comes when the agent does not run).
    void fetchFocusState();

    // Makes the calls in order and stops at the first that does not end in Done; done gets
    // that reply (or Done) once busy() has ended, or after the batches queued before it.
    // With StartAgent, a call that finds no agent starts it, waits for it to appear and is
    // made once more; busy() holds meanwhile.
    void request(std::vector<AgentCall> calls, Done done = {},
                 WhenNotRunning whenNotRunning = WhenNotRunning::GiveUp);

  signals:
    void busyChanged(bool busy);
    // The last request has been answered and its outcome told.
    void idle();
    // A request is about to start the agent, whose mouse then holds less than the files.
    void startingAgent();
    // The agent has appeared on the bus; the connection it reports for a moment after is its
    // start-up, not a mouse plugged in.
    void agentAppeared();
    // The agent has left the bus (ended, or killed): nobody serves the mouse now.
    void agentVanished();
    // What the agent reports, in the files' numbering: profiles and stages from 0, polling
    // rates as their codes (0 for one the agent has no rate for).
    void connectedChanged(bool connected);
    // The mouse's active profile changed, on the mouse or by another program's request.
    void activeProfileChanged(int profile);
    void profileChangedOnMouse(int profile);
    void dpiStageChangedOnMouse(int stage);
    void pollingRateChangedOnMouse(int code);
    void lightingChangedOnMouse(int mode);
    void readBackFinished();
    void pointerSpeedTakenOver(int speed);
    // How the agent follows the focused application (x11, wlroots, kwin, gnome or none), and
    // why profiles cannot follow it, with what the user can do (empty when they can).
    void focusStateChanged(const QString& backend, const QString& problem);
    // The application that has the focus as the agent sees it.
    void focusedApplicationChanged(const QString& appId);

  private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated);

  private:
    struct Batch {
        std::vector<AgentCall> calls;
        Done done;
        WhenNotRunning whenNotRunning;
        bool startTried = false;
    };
    void runNext();
    void callFrom(std::size_t index);
    void answered(std::size_t index, AgentReply reply);
    void finish(AgentReply reply);
    void tellFocus(const QVariantMap& properties);
    void startAgentThen(std::function<void()> then);
    void onAgentRegistered();
    void readConnected();

    std::unique_ptr<AgentProxy> m_agent;
    QString m_focusBackend;
    QString m_focusProblem;
    std::deque<Batch> m_batches;
    bool m_running = false;
    std::function<void()> m_start;
    QDBusServiceWatcher m_watcher;
    QTimer m_startWait;
    std::function<void()> m_whenStarted;
};

} // namespace oblen
