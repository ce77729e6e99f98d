#include "agent/DeviceWorker.h"

#include "agent/AgentLog.h"
#include "settings/Log.h"
#include "settings/ProfileFile.h"

namespace oblen {

DeviceWorker::DeviceWorker(DeviceAccess& access, std::filesystem::path dataFolder,
                           PointerBackend& pointer, DeviceLink::Pause pause)
    : m_dataFolder(std::move(dataFolder)), m_pointer(pointer) {
    qRegisterMetaType<oblen::RequestOutcome>();
    qRegisterMetaType<oblen::MouseState>();
    qRegisterMetaType<oblen::InputEvent>();
    ConnectionHooks hooks{
        // Reports come on the transport's thread; the files and the state follow on ours.
        [this](const InputEvent& event) {
            post([this, event] {
                m_connection->followMouse(event);
                emit mouseReported(event);
            });
        },
        [this](int code) { emit hostActionRequested(code); },
        [this] { emit readBackFinished(); },
        [this] { publishState(); },
        [this](ProfileSet& set) { m_pointer.takeOverSpeed(set); },
        [this](const ProfileSet& set) { m_pointer.apply(set); },
        [this](RequestOutcome outcome) { emit unfinishedWriteFinished(outcome); },
    };
    ProgressSink& progress = *this;
    m_connection = std::make_unique<DeviceConnection>(access, m_dataFolder, std::move(hooks),
                                                      progress, std::move(pause));
    moveToThread(&m_thread);
}

DeviceWorker::~DeviceWorker() {
    stop();
}

template <typename Work> void DeviceWorker::post(Work work) {
    ++m_queued;
    QMetaObject::invokeMethod(
        this,
        [this, work = std::move(work)]() mutable {
            if (!std::exchange(m_busy, true)) {
                publishState();
            }
            work();
            if (--m_queued == 0) {
                m_busy = false;
                publishState();
            }
        },
        Qt::QueuedConnection);
}

void DeviceWorker::start(const DeviceConfig& config) {
    m_thread.start();
    post([this, config] {
        // Arrivals come on the transport's thread and are handled on ours, in their order.
        m_connection->open(config, [this](const DeviceState& state) {
            post([this, state] { m_connection->onNotification(state); });
        });
    });
    post([this] { takeOverPointerSpeed(); });
}

void DeviceWorker::stop() {
    if (!m_thread.isRunning()) {
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { m_connection->close(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void DeviceWorker::request(quint64 id, const DeviceRequest& request) {
    post([this, id, request] {
        const RequestOutcome outcome = m_connection->handle(request);
        emit requestFinished(id, outcome, QString::fromStdString(m_connection->unreadableFiles()));
    });
}

void DeviceWorker::takeOverPointerSpeed() {
    ProfileSet speeds = m_connection->profiles();
    const auto speed = m_pointer.takeOverSpeed(speeds);
    if (!speed) {
        qCDebug(lcAgent, "the desktop has no pointer speed to take over");
        return;
    }
    for (auto& profile : speeds.profiles) {
        profile.MouseSensitivity = *speed;
    }
    m_connection->setActivePointerSpeed(*speed);
    if (!ProfileFile::writePointerSpeed(speeds, m_dataFolder)) {
        qCWarning(lcAgent, "cannot write the pointer speed into the profile files");
    }
    emit pointerSpeedTakenOver(*speed);
}

void DeviceWorker::publishState() {
    emit stateChanged(m_connection->state(), m_busy);
}

} // namespace oblen

#include "moc_DeviceWorker.cpp"
