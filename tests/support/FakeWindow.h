#pragma once

#include <QObject>
#include <QThread>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace oblen::test {

// The object behind a fake window program: each call of its API is written down.
class FakeWindowService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ active)

  public:
    std::vector<std::string> calls() const;
    bool active() const { return m_active; }
    // As a window coming to the front or leaving it: the change is signalled on connection.
    void setActive(bool active, const QString& connection);

  public slots:
    void Activate();
    void Close();
    void ShowApplicationProfiles();

  private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    bool m_active = false;
};

// A stand-in for the configuration program (Deck1) or the beacon (Beacon1) on the test's
// session bus, on a thread and a bus connection of its own, implementing the program's API
// from its interface description.
class FakeWindow {
  public:
    enum class Program { Deck, Beacon };

    explicit FakeWindow(Program program = Program::Deck);
    ~FakeWindow();

    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    bool ready() const { return m_ready; }
    // "Activate", "Close" and "ShowApplicationProfiles", as they came.
    std::vector<std::string> calls() const { return m_service->calls(); }
    // The configuration window comes to the front or leaves it (Deck1's Active).
    void setActive(bool active);

  private:
    QThread m_thread;
    std::unique_ptr<FakeWindowService> m_service;
    QString m_connectionName;
    bool m_ready = false;
};

} // namespace oblen::test
