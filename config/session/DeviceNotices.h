#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace oblen {

// The passing notices of the main window. While no mouse is connected, "not connected" blinks:
// hidden for one step, shown for the next. When a mouse is plugged in, "connected" shows for
// three seconds; what an agent reports as it starts is no plug, and shows no notice. A write
// into the mouse that went through is confirmed for two seconds, in the same place.
class DeviceNotices : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kBlinkStep{500};
    static constexpr std::chrono::milliseconds kConnectedTime{3000};
    static constexpr std::chrono::milliseconds kSavedTime{2000};
    // How long after the agent appears its reports are its start-up.
    static constexpr std::chrono::milliseconds kAgentStartUp{3000};
    // The blink counter starts again from 0 here; being even, it keeps the rhythm.
    static constexpr int kBlinkWrap = 10000;

    explicit DeviceNotices(QObject* parent = nullptr);

    // At start neither notice shows; without a mouse the blinking begins.
    void start(bool present);
    // The agent's report of the connection flag.
    void deviceReported(bool present);
    void agentAppeared() { m_agentStartUp.start(); }
    void savedToMouse();
    // One blink step: "not connected" shows on odd counts.
    void blink();
    int blinkCounter() const { return m_blinkCounter; }

  signals:
    void connectedShown(bool shown);
    void notConnectedShown(bool shown);
    void savedShown(bool shown);

  private:
    QTimer m_blinkTimer;
    QTimer m_connectedTimer;
    QTimer m_savedTimer;
    QTimer m_agentStartUp;
    int m_blinkCounter = 0;
};

} // namespace oblen
