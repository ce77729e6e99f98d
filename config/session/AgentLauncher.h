#pragma once

#include "config/session/AgentClient.h"

#include <QObject>
#include <chrono>
#include <functional>

namespace oblen {

// Starts the agent when it does not run: at once, and once more a moment later if it has
// not come up by then. It is never started more than twice.
class AgentLauncher : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kSecondLook{500};

    AgentLauncher(AgentClient& agent, std::function<void()> launch, QObject* parent = nullptr);

    void start();

  private:
    void launchIfMissing();

    AgentClient& m_agent;
    std::function<void()> m_launch;
};

} // namespace oblen
