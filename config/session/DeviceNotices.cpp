#include "config/session/DeviceNotices.h"

namespace oblen {

DeviceNotices::DeviceNotices(QObject* parent) : QObject(parent) {
    m_blinkTimer.setInterval(kBlinkStep);
    connect(&m_blinkTimer, &QTimer::timeout, this, &DeviceNotices::blink);
    m_connectedTimer.setInterval(kConnectedTime);
    m_connectedTimer.setSingleShot(true);
    connect(&m_connectedTimer, &QTimer::timeout, this, [this] { emit connectedShown(false); });
    m_savedTimer.setInterval(kSavedTime);
    m_savedTimer.setSingleShot(true);
    connect(&m_savedTimer, &QTimer::timeout, this, [this] { emit savedShown(false); });
    m_agentStartUp.setInterval(kAgentStartUp);
    m_agentStartUp.setSingleShot(true);
}

void DeviceNotices::start(bool present) {
    if (!present) {
        m_blinkTimer.start();
    }
}

void DeviceNotices::deviceReported(bool present) {
    if (present) {
        m_blinkTimer.stop();
        emit notConnectedShown(false);
        m_blinkCounter = 0;
        if (!m_agentStartUp.isActive()) {
            m_savedTimer.stop();
            emit savedShown(false);
            emit connectedShown(true);
            m_connectedTimer.start();
        }
    } else {
        m_connectedTimer.stop();
        m_blinkTimer.start();
        emit connectedShown(false);
        emit notConnectedShown(true);
    }
}

void DeviceNotices::savedToMouse() {
    m_connectedTimer.stop();
    emit connectedShown(false);
    emit savedShown(true);
    m_savedTimer.start();
}

void DeviceNotices::blink() {
    emit notConnectedShown(m_blinkCounter % 2 == 1);
    m_blinkCounter = (m_blinkCounter + 1) % kBlinkWrap;
}

} // namespace oblen

#include "moc_DeviceNotices.cpp"
