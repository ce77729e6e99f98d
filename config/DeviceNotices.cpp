#include "DeviceNotices.h"

namespace oblen {

DeviceNotices::DeviceNotices(QObject* parent) : QObject(parent) {
    m_blinkTimer.setInterval(kBlinkStep);
    connect(&m_blinkTimer, &QTimer::timeout, this, &DeviceNotices::blink);
    m_connectedTimer.setInterval(kConnectedTime);
    m_connectedTimer.setSingleShot(true);
    connect(&m_connectedTimer, &QTimer::timeout, this, [this] { emit connectedShown(false); });
}

void DeviceNotices::start(bool present) {
    if (!present) {
        m_blinkTimer.start();
    }
}

void DeviceNotices::deviceReported(bool present) {
    if (present) {
        m_blinkTimer.stop();
        emit connectedShown(true);
        emit notConnectedShown(false);
        m_blinkCounter = 0;
        m_connectedTimer.start();
    } else {
        m_connectedTimer.stop();
        m_blinkTimer.start();
        emit connectedShown(false);
        emit notConnectedShown(true);
    }
}

void DeviceNotices::blink() {
    emit notConnectedShown(m_blinkCounter % 2 == 1);
    m_blinkCounter = (m_blinkCounter + 1) % kBlinkWrap;
}

} // namespace oblen
