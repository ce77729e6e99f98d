#pragma once

#include <QObject>

namespace oblen {

// The end of the session bus connection as a Qt signal: when the desktop session ends, its bus
// goes, and a program of that session must not run on without it.
class SessionBusLoss : public QObject {
    Q_OBJECT

  public:
    explicit SessionBusLoss(QObject* parent = nullptr);

  signals:
    void lost();

  private slots:
    void onDisconnected();
};

} // namespace oblen
