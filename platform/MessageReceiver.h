#pragma once

#include "AgentBus.h"

#include <QObject>
#include <functional>
#include <memory>

namespace oblen {

// A window that others address: owns the peer's bus name and hands every well-formed
// message to its handler on the Qt event loop. A call with other argument types never
// reaches the handler; the bus answers it with an error.
class MessageReceiver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.oblen.kx7.Window")

  public:
    using Handler = std::function<int64_t(uint32_t message, int64_t wParam, int64_t lParam)>;

    // Nothing when the name has an owner already (another instance runs) or there is no
    // session bus.
    static std::unique_ptr<MessageReceiver> claim(BusPeer peer, Handler handler);
    ~MessageReceiver() override;

  public slots:
    qlonglong Message(uint message, qlonglong wParam, qlonglong lParam);

  private:
    MessageReceiver(BusPeer peer, Handler handler);

    BusPeer m_peer;
    Handler m_handler;
};

} // namespace oblen
