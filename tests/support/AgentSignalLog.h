#pragma once

#include <QObject>
#include <QThread>
#include <QVariantMap>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AgentProxy;

namespace oblen::test {

// What the agent reports, written down as it comes, by a listener with a thread and a bus
// connection of its own: "ReadBackFinished", "ProfileChangedOnMouse 2", "Connected true", ...
class AgentSignalLog : public QObject {
    Q_OBJECT

  public:
    AgentSignalLog();
    ~AgentSignalLog() override;

    std::vector<std::string> lines() const;
    // Waits (at most five seconds) until line has come count times; whether it has.
    bool waitFor(const std::string& line, int count = 1) const;
    int count(const std::string& line) const;

  private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated);

  private:
    void add(std::string line);

    QThread m_thread;
    std::unique_ptr<AgentProxy> m_agent;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace oblen::test
