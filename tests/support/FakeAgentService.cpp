#include "tests/support/FakeAgentService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>

namespace oblen::test {

FakeAgentService::FakeAgentService(std::string answer) : m_answer(std::move(answer)) {}

std::vector<std::string> FakeAgentService::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void FakeAgentService::setProbe(std::function<void(const std::string&)> probe) {
    std::lock_guard lock(m_mutex);
    m_probe = std::move(probe);
}

void FakeAgentService::called(const std::string& call) {
    std::function<void(const std::string&)> probe;
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
        probe = m_probe;
    }
    if (probe) {
        probe(call);
    }
    if (m_answer == "done") {
        return;
    }
    const QDBusMessage request = message();
    setDelayedReply(true);
    QDBusConnection bus = connection();
    if (m_answer == "never") {
        return;
    }
    if (m_answer == "slow" || m_answer == "post") {
        if (m_answer == "post") {
            emit ProfileChangedOnMouse(3);
        }
        QTimer::singleShot(300, this,
                           [bus, request]() mutable { bus.send(request.createReply()); });
        return;
    }
    bus.send(request.createErrorReply(QStringLiteral("org.oblen.kx7.Error.") +
                                          QString::fromStdString(m_answer),
                                      QStringLiteral("the fake agent's answer")));
}

void FakeAgentService::WriteAll() {
    called("WriteAll");
}

void FakeAgentService::ActivateProfile(uint profile) {
    called("ActivateProfile " + std::to_string(profile));
}

void FakeAgentService::WriteLighting() {
    called("WriteLighting");
}

void FakeAgentService::WritePollingRates() {
    called("WritePollingRates");
}

void FakeAgentService::WriteButton(uint profile, uint button) {
    called("WriteButton " + std::to_string(profile) + " " + std::to_string(button));
}

void FakeAgentService::UploadMacro(uint slot) {
    called("UploadMacro " + std::to_string(slot));
}

void FakeAgentService::ClearMacroSlot(uint slot) {
    called("ClearMacroSlot " + std::to_string(slot));
}

void FakeAgentService::FocusChanged(const QString& appId) {
    called("FocusChanged " + appId.toStdString());
}

void FakeAgentService::DeviceNotice(uint notice) {
    called("DeviceNotice " + std::to_string(notice));
}

} // namespace oblen::test

#include "moc_FakeAgentService.cpp"
