#pragma once

#include <QObject>

class QSocketNotifier;

namespace oblen {

// SIGTERM, SIGINT and SIGHUP as a Qt signal on the event loop, so that a program the session
// or kill asks to end can end as by its own exit command, with its destructors run.
// One object at a time per process.
class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  signals:
    void received(int signalNumber);

  private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace oblen
