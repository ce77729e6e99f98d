#pragma once

#include "device/DeviceConnection.h"
#include "platform/PointerSettings.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <memory>

namespace oblen {

// The one thread that talks to the mouse. Every sequence (the read-back when the mouse
// arrives, the full write, the partial writes, the macro transfers) runs there, one at a
// time in the order it was asked for, so the thread that draws the windows and answers the
// bus never waits through the protocol's pauses. The pointer settings are read and applied
// there too, as part of the sequences that need them.
//
// Its signals are emitted on the worker's thread; receivers on other threads get them queued.
class DeviceWorker : public QObject, private ProgressSink {
    Q_OBJECT

  public:
    DeviceWorker(DeviceAccess& access, std::filesystem::path dataFolder, PointerBackend& pointer,
                 DeviceLink::Pause pause);
    ~DeviceWorker() override;

    // Starts the thread, opens the link on it, then takes the desktop's pointer speed over
    // into the profile files.
    void start(const DeviceConfig& config);
    // The agent ends: the connection flag says no mouse, the thread ends. Waits for the
    // sequence under way.
    void stop();

    // Queues a request; requestFinished tells how it went, with the file it could not read
    // when its outcome is FilesUnreadable.
    void request(quint64 id, const DeviceRequest& request);

  signals:
    void requestFinished(quint64 id, oblen::RequestOutcome outcome, QString unreadable);
    // The mouse's state changed, or the worker began or ended a sequence.
    void stateChanged(oblen::MouseState state, bool busy);
    // A change made on the mouse, after the files have followed it.
    void mouseReported(oblen::InputEvent event);
    void readBackFinished();
    // A write that broke off before was taken up again when the mouse came back.
    void unfinishedWriteFinished(oblen::RequestOutcome outcome);
    void pointerSpeedTakenOver(int speed);
    // A host function the mouse asked for; emitted on the transport's thread.
    void hostActionRequested(int code);
    // The progress of a full write.
    void progressShown();
    void progressMoved(int position);
    void progressClosed();

  private:
    // Runs work on the worker's thread, marked busy meanwhile.
    template <typename Work> void post(Work work);
    void takeOverPointerSpeed();
    void publishState();

    void show() override { emit progressShown(); }
    void setPosition(int position) override { emit progressMoved(position); }
    void close() override { emit progressClosed(); }

    QThread m_thread;
    std::filesystem::path m_dataFolder;
    PointerSettings m_pointer;
    std::unique_ptr<DeviceConnection> m_connection;
    std::atomic<int> m_queued = 0;
    bool m_busy = false;
};

} // namespace oblen
