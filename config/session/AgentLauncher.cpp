#include "config/session/AgentLauncher.h"

#include <QTimer>

namespace oblen {

AgentLauncher::AgentLauncher(AgentClient& agent, std::function<void()> launch, QObject* parent)
    : QObject(parent), m_agent(agent), m_launch(std::move(launch)) {}

void AgentLauncher::start() {
    launchIfMissing();
    QTimer::singleShot(kSecondLook, this, &AgentLauncher::launchIfMissing);
}

void AgentLauncher::launchIfMissing() {
    if (!m_agent.isRunning()) {
        m_launch();
    }
}

} // namespace oblen

#include "moc_AgentLauncher.cpp"
