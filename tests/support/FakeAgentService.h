#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace oblen::test {

// The object behind a fake agent (FakeAgent): each call of the agent's API is written down
// ("WriteAll", "ActivateProfile 3", ...), the test's probe runs at its arrival, and it is
// answered as the fake's answer says.
class FakeAgentService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_PROPERTY(bool Connected READ connected)
    Q_PROPERTY(uint ActiveProfile READ activeProfile)
    Q_PROPERTY(uint DpiStage READ dpiStage)
    Q_PROPERTY(uint PollingRate READ pollingRate)
    Q_PROPERTY(bool Busy READ busy)
    Q_PROPERTY(QString FocusedApplication READ focusedApplication)
    Q_PROPERTY(QString FocusBackend READ focusBackend)
    Q_PROPERTY(QString FocusProblem READ focusProblem)

  public:
    // How calls are answered: "done"; the last part of one of the agent's error names
    // ("NoMouse", "MouseNotWritten", ...); "slow" (done after 300 ms); "post" (the mouse
    // reports profile 3 at once, then done after 300 ms); "never".
    explicit FakeAgentService(std::string answer);

    bool connected() const { return m_connected; }
    uint activeProfile() const { return m_connected ? 1 : 0; }
    uint dpiStage() const { return m_connected ? 1 : 0; }
    uint pollingRate() const { return m_connected ? 1000 : 0; }
    bool busy() const { return false; }
    // A desktop whose focus the agent cannot see.
    QString focusedApplication() const { return {}; }
    QString focusBackend() const { return QStringLiteral("none"); }
    QString focusProblem() const { return QString::fromLatin1(kFocusProblem); }
    static constexpr char kFocusProblem[] = "No desktop session was found.";
    void setConnected(bool connected) { m_connected = connected; }

    std::vector<std::string> calls() const;
    void setProbe(std::function<void(const std::string& call)> probe);

  public slots:
    void WriteAll();
    void ActivateProfile(uint profile);
    void WriteLighting();
    void WritePollingRates();
    void WriteButton(uint profile, uint button);
    void UploadMacro(uint slot);
    void ClearMacroSlot(uint slot);
    void DeviceNotice(uint notice);
    void FocusChanged(const QString& appId);

  signals:
    void ProfileChangedOnMouse(uint profile);
    void DpiStageChangedOnMouse(uint stage);
    void PollingRateChangedOnMouse(uint rate);
    void LightingChangedOnMouse(uint mode);
    void ReadBackFinished();
    void PointerSpeedTakenOver(uint speed);
    void ProfileSwitchedForApplication(const QString& appId, uint profile);

  private:
    void called(const std::string& call);

    std::string m_answer;
    bool m_connected = true;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::function<void(const std::string&)> m_probe;
};

} // namespace oblen::test
