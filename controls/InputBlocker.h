#pragma once

#include <QObject>

namespace oblen {

// Keeps the user's clicks and keys away from the program while it waits for the agent: the
// windows go on painting, and input made meanwhile is dropped, not acted on afterwards.
class InputBlocker : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;
    ~InputBlocker() override;

    void setBlocking(bool on);
    bool blocking() const { return m_blocking; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool m_blocking = false;
};

} // namespace oblen
