#pragma once

#include "config/dialogs/KeyCaptureBinding.h"
#include "config/macro/editor/MacroEditorPrompts.h"

#include <QPointer>
#include <chrono>
#include <vector>

namespace oblen::test {

// The macro editor's key source: the test says which keys come and when they were taken, on a
// clock of its own. Like the library, it passes them on only while delivery is on.
class TimedKeySource final : public KeyMessageSource {
  public:
    explicit TimedKeySource(KeyDelivery delivery) : m_delivery(delivery) {}

    void setDelivery(KeyDelivery delivery) override { m_delivery = delivery; }
    KeyDelivery delivery() const { return m_delivery; }

    // A key pressed or released atMs milliseconds into the test's clock.
    void press(int virtualKey, int atMs) { send(virtualKey, 0, atMs); }
    void release(int virtualKey, int atMs) { send(virtualKey, kKeyReleased, atMs); }

  private:
    void send(int virtualKey, int flags, int atMs) {
        if (m_delivery == KeyDelivery::Enabled) {
            emit keyMessage(virtualKey, flags,
                            keyTimeNs(m_origin + std::chrono::milliseconds(atMs)));
        }
    }

    const KeyClock::time_point m_origin = KeyClock::now();
    KeyDelivery m_delivery;
};

// Makes the editor's source and keeps an eye on it.
class TimedKeySources {
  public:
    KeySourceFactory factory() {
        return [this](KeyDelivery delivery) {
            auto source = std::make_unique<TimedKeySource>(delivery);
            m_current = source.get();
            return source;
        };
    }
    // The source the editor holds; null while it holds none.
    TimedKeySource* current() const { return m_current.data(); }

  private:
    QPointer<TimedKeySource> m_current;
};

// Answers the editor's questions as a test says and keeps every warning it was shown.
class FakeMacroPrompts final : public MacroEditorPrompts {
  public:
    bool warn(const WarningText& text) override {
        warnings.push_back(text);
        return confirm;
    }
    std::optional<QString> askName(const DialogTexts& texts) override {
        asked.push_back(texts);
        return name;
    }
    std::optional<std::filesystem::path> importFile() override { return file; }
    std::optional<std::filesystem::path> exportFile() override { return file; }

    std::vector<WarningText> warnings;
    std::vector<DialogTexts> asked;
    bool confirm = true;
    std::optional<QString> name;
    std::optional<std::filesystem::path> file;
};

} // namespace oblen::test
