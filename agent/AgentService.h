#pragma once

#include "device/DeviceRequest.h"
#include "device/MouseState.h"
#include "device/ProtocolCodec.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <functional>
#include <map>

namespace oblen {

class DeviceWorker;

// The object behind the agent's API, org.oblen.kx7.Agent1 on /org/oblen/kx7/Agent (its
// adaptor is generated from the interface description). Requests go to the device worker in
// the order they come; each is answered when the worker has finished it, so the bus and the
// properties stay answerable while the mouse is written. Numbers out of range are refused at
// once, before anything is read or written.
class AgentService : public QObject, protected QDBusContext {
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
    explicit AgentService(DeviceWorker& worker, QObject* parent = nullptr);

    // Puts the object on the session bus; false when that fails.
    bool publish();

    bool connected() const { return m_state.connected; }
    uint activeProfile() const;
    uint dpiStage() const;
    uint pollingRate() const;
    bool busy() const { return m_busy; }
    const MouseState& state() const { return m_state; }
    QString focusedApplication() const { return m_focusedApplication; }
    QString focusBackend() const { return m_focusBackend; }
    QString focusProblem() const { return m_focusProblem; }

    // For the agent around it: how it follows the focus (takesReports: FocusChanged is how it
    // learns of the focus), why it cannot, and the application that has the focus now.
    void setFocusBackend(const QString& backend, bool takesReports);
    void setFocusProblem(const QString& problem);
    void setFocusedApplication(const QString& appId);
    // A request of the agent's own, queued behind those of the bus; done tells how it went.
    void request(const DeviceRequest& request, std::function<void(RequestOutcome)> done);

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

    // For the agent around it.
    void deviceNoticeReceived(uint notice);
    void focusReported(const QString& appId);
    void stateChanged();
    // A request did not leave the mouse holding what the files say. caller: the bus name of
    // the program that asked, empty for a request of the agent's own; unreadable: the file
    // it could not read, for FilesUnreadable.
    void requestFailed(oblen::RequestOutcome outcome, const QString& caller,
                       const QString& unreadable);

  private:
    void queue(const DeviceRequest& request);
    void onFinished(quint64 id, RequestOutcome outcome, const QString& unreadable);
    void onState(const MouseState& state, bool busy);
    void onMouseReported(const InputEvent& event);
    void announce(const QVariantMap& changed);

    DeviceWorker& m_worker;
    MouseState m_state;
    bool m_busy = false;
    quint64 m_nextId = 1;
    std::map<quint64, QDBusMessage> m_waiting; // requests the worker has not finished
    std::map<quint64, std::function<void(RequestOutcome)>> m_own; // the agent's own, likewise
    QString m_focusedApplication;
    QString m_focusBackend = QStringLiteral("none");
    QString m_focusProblem;
    bool m_focusReportsTaken = false;
};

} // namespace oblen
