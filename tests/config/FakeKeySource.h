#pragma once

#include "config/dialogs/KeyCaptureBinding.h"

#include <QPointer>

namespace oblen::test {

// A key source for the capturing dialogs: the test says which keys arrive. Like the library,
// it passes them on only while delivery is on.
class FakeKeySource final : public KeyMessageSource {
  public:
    explicit FakeKeySource(KeyDelivery delivery) : m_delivery(delivery) {}

    void setDelivery(KeyDelivery delivery) override { m_delivery = delivery; }
    KeyDelivery delivery() const { return m_delivery; }

    void press(int virtualKey, int flags = 0) { send(virtualKey, flags); }
    void release(int virtualKey, int flags = 0) { send(virtualKey, flags | kKeyReleased); }
    void tap(int virtualKey) {
        press(virtualKey);
        release(virtualKey);
    }

  private:
    void send(int virtualKey, int flags) {
        if (m_delivery == KeyDelivery::Enabled) {
            emit keyMessage(virtualKey, flags);
        }
    }

    KeyDelivery m_delivery;
};

// Makes the sources a dialog binds, and keeps an eye on the one bound now.
class FakeKeySources {
  public:
    KeySourceFactory factory() {
        return [this](KeyDelivery delivery) {
            auto source = std::make_unique<FakeKeySource>(delivery);
            m_current = source.get();
            ++m_made;
            return source;
        };
    }
    // The source the dialog holds; null while it holds none.
    FakeKeySource* current() const { return m_current.data(); }
    int made() const { return m_made; }

  private:
    QPointer<FakeKeySource> m_current;
    int m_made = 0;
};

} // namespace oblen::test
