#pragma once

#include "keytap/KeyMessage.h"

#include <QObject>

namespace oblen {

enum class KeyDelivery { Suspended, Enabled };

// The key presses and releases a capturing window records. KeyHook is the real one; tests give
// the windows one of their own.
class KeyMessageSource : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    virtual void setDelivery(KeyDelivery delivery) = 0;

  signals:
    // flags: kKeyReleased for a release, kKeyExtended for an extended key. Auto-repeat comes as
    // the same press again. timeNs is when the key was taken from the system (keyTimeNs of
    // KeyClock); a source that cannot tell gives the time it sends the message.
    void keyMessage(int virtualKey, int flags, qint64 timeNs = keyTimeNs(KeyClock::now()));
};

} // namespace oblen
