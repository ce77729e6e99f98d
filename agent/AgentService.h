#pragma once

#include "DeviceRequest.h"
#include "MouseState.h"
#include "ProtocolCodec.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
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

  public slots:
    void WriteAll();
    void ActivateProfile(uint profile);
    void WriteLighting();
    void WritePollingRates();
    void WriteButton(uint profile, uint button);
    void UploadMacro(uint slot);
    void ClearMacroSlot(uint slot);
    void DeviceNotice(uint notice);

  signals:
    void ProfileChangedOnMouse(uint profile);
    void DpiStageChangedOnMouse(uint stage);
    void PollingRateChangedOnMouse(uint rate);
    void LightingChangedOnMouse(uint mode);
    void ReadBackFinished();
    void PointerSpeedTakenOver(uint speed);

    // For the agent around it.
    void deviceNoticeReceived(uint notice);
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

    DeviceWorker& m_worker;
    MouseState m_state;
    bool m_busy = false;
    quint64 m_nextId = 1;
    std::map<quint64, QDBusMessage> m_waiting; // requests the worker has not finished
};

} // namespace oblen
